/*
 * Binds the data-asset field names of a model dressing, and of the poses nested in it, to their
 * members. It holds no drawing logic.
 */
#include "engine/world/model_dressing.h"

#include "engine/assets/field_set.h"

namespace engine {

void ModelDressing::Pose::Describe(FieldSet<Pose>& f) {
  f.Field("states", &Pose::states);
  f.Field("model", &Pose::model);
}

void ModelDressing::Describe(FieldSet<ModelDressing>& f) {
  f.Field("objects", &ModelDressing::objects);
  f.Field("model", &ModelDressing::model);
  f.Field("fit", &ModelDressing::fit);
  // The lower bound stays above zero, as a zero scale would flatten the model.
  f.Field("scale", &ModelDressing::scale, FieldRange{0.01, 100});
  // Starts at 1 because each copy takes 1/repeat of the width.
  f.Field("repeat", &ModelDressing::repeat, FieldRange{1, 32});
  f.Field("rotation", &ModelDressing::rotation, FieldRange{-360, 360});
  f.Field("offset", &ModelDressing::offset, FieldRange{-20, 20});
  f.Field("poses", &ModelDressing::poses);
  f.Field("sprites", &ModelDressing::sprites);
  f.Field("textureColorOnly", &ModelDressing::textureColorOnly);
  f.Field("tintedBy", &ModelDressing::tintedBy);
  f.Field("tintParts", &ModelDressing::tintParts);
}

}  // namespace engine
