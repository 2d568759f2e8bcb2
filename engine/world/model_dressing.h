#pragma once
// ModelDressing: the furniture-library model an object is drawn as in the
// window (data asset "ModelDressing", data/assets/models.json). It names the
// objects it dresses and the catalogue model, which is drawn at the
// catalogue's size (or fitted to the object's shapes, `fit`) times `scale`,
// turned by `rotation` and moved by `offset` (metres, in the object's frame),
// standing on the bottom of the object's shapes and centred on them; `repeat`
// lines up that many copies along the object's x (a row of kitchen cabinets). The object keeps its shapes for physics and as
// the fallback look: when the library or the model is missing it draws as
// its primitives. Headless runs read this as data and load no mesh.
// `poses` give other models for the states of the object's animator (a
// character sitting or lying down): the first pose one of whose `states` is
// playing is drawn (a bare name on any weighted layer, "Layer.Name" on that
// layer; the state a cross-fade goes to counts from its start).
// `sprites` are UI picture names drawn as the model's catalogue icon (a
// customization tile, a portrait on an onboarding card); a dressing may name
// only sprites. `textureColorOnly` converts the model (and its poses) with
// textured parts in their texture's colour alone, for a library MTL whose
// diffuse would darken a light texture.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/enum_table.h"
#include "engine/core/math.h"

namespace engine {

template <typename T>
class FieldSet;

// How the model is sized: the catalogue's size; uniformly to the height of the object's shapes; or to their box.
#define HOUSE_MODEL_FIT_LIST(X) X(Catalogue, 0) X(Height, 1) X(Box, 2)
HOUSE_ENUM(ModelFit, uint8_t, HOUSE_MODEL_FIT_LIST)

class ModelDressing {
 public:
  static void Describe(FieldSet<ModelDressing>& f);

  struct Pose {
    std::vector<std::string> states;
    std::string model;
    static void Describe(FieldSet<Pose>& f);
  };

  std::vector<std::string> objects;  // names of the objects drawn as the model
  std::string model;                 // catalogue id ("Scopia#bathroom3")
  ModelFit fit = ModelFit::Catalogue;
  float scale = 1.0f;                // times the size `fit` gives
  int repeat = 1;                    // copies side by side along the object's x, each 1/repeat of its width
  Vec3 rotation;                     // Euler degrees, in the object's frame
  Vec3 offset;                       // metres, in the object's frame
  std::vector<Pose> poses;           // models by animator state, in order of preference
  std::vector<std::string> sprites;  // UI pictures drawn as the model's catalogue icon
  bool textureColorOnly = false;     // textured parts draw their texture's colour, not times the MTL's diffuse
  // An outfit on the same model: the material colour of the dressed object's child named `tintedBy` (while it is
  // shown) multiplies the parts whose material names begin with one of `tintParts` (the clothes).
  std::string tintedBy;
  std::vector<std::string> tintParts;
};

}  // namespace engine
