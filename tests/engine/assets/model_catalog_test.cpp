// The furniture library: catalogue text, names inside archives, OBJ models read from a zip, and their cache.

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/assets/model_catalog.h"
#include "engine/assets/model_mesh.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

// Writes a zip archive of the given entries.
void WriteZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries) {
  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// A box model 2 x 4 x 6 units, standing off the origin, with a textured and a see-through material.
// Its one marked corner (x, y, z all largest) tells where the mirror and the fit put it.
constexpr const char* kBoxObj = R"(mtllib box.mtl
v 1 10 100
v 3 10 100
v 3 14 100
v 1 14 100
v 1 10 106
v 3 10 106
v 3 14 106
v 1 14 106
vt 0 0
vt 1 0
vt 1 1
usemtl wood
f 1/1 2/2 3/3
f 1/1 3/3 4/3
f 5/1 6/2 7/3
usemtl glass
f 5 7 8
f 2 6 7
)";
constexpr const char* kBoxMtl = R"(newmtl wood
Kd 0.5 0.25 1.0
map_Kd wood.ppm
newmtl glass
Kd 0.2 0.3 0.4
d 0.5
)";
// 1 x 2 pixels: red on the top row, blue below (a file stores the top row first).
const std::string kWoodPpm = std::string("P6\n1 2\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6);

std::string Catalogue(const std::string& extra = "") {
  return "id=Test\nlicense=Catalogue licence\n"
         "id#1=Test#box\nname#1=Caf\\u00e9 box\ncategory#1=Kitchen\nmodel#1=/box/box.obj\nicon#1=/box.png\n"
         "width#1=20\ndepth#1=60\nheight#1=40\ncreator#1=Someone\n" + extra;
}

std::map<std::string, std::string> BoxArchive(const std::string& mtl = kBoxMtl) {
  return {{"PluginFurnitureCatalog.properties", Catalogue()},
          {"box/box.obj", kBoxObj},
          {"box/box.mtl", mtl},
          {"box/wood.ppm", kWoodPpm}};
}

TEST(FurnitureCatalogue, EntriesCarryTheirFieldsAndBrokenOnesAreLeftOut) {
  std::vector<std::string> skipped;
  auto entries = ParseCatalogProperties(
      Catalogue("id#3=Test#long\nname#3=Long \\\n    name\nmodel#3=long.obj\nwidth#3=1\ndepth#3=1\nheight#3=1\n"
                "license#3=Own\nmodelRotation#3=1 0 0 0 0 1 0 -1 0\n"
                "id#4=Test#escape\nmodel#4=/../etc/passwd\nwidth#4=1\ndepth#4=1\nheight#4=1\n"
                "id#5=Test#flat\nmodel#5=flat.obj\nwidth#5=1\ndepth#5=0\nheight#5=1\n"
                "name#6=no id\nmodel#6=x.obj\n"),
      "Test", &skipped);
  ASSERT_EQ(entries.size(), 2u);
  const CatalogEntry& box = entries[0];
  EXPECT_EQ(box.id, "Test#box");
  EXPECT_EQ(box.archive, "Test");
  EXPECT_EQ(box.name, "Caf\xc3\xa9 box");
  EXPECT_EQ(box.model, "box/box.obj");
  EXPECT_EQ(box.icon, "box.png");
  EXPECT_EQ(box.creator, "Someone");
  EXPECT_EQ(box.license, "Catalogue licence");  // the catalogue's, as the entry gives none
  EXPECT_FLOAT_EQ(box.depth, 60);
  const CatalogEntry& longer = entries[1];
  EXPECT_EQ(longer.name, "Long name");  // continued line
  EXPECT_EQ(longer.license, "Own");
  ASSERT_TRUE(longer.modelRotation);
  EXPECT_FLOAT_EQ((*longer.modelRotation)[7], -1);
  EXPECT_EQ(skipped.size(), 2u) << "the escaping model name and the flat one; the entry without id has no number";
}

TEST(FurnitureCatalogue, NamesInsideAnArchiveArePlainSegments) {
  struct Case {
    const char* folder;
    const char* name;
    const char* expected;  // null: refused
  } cases[] = {
      {"", "/a/b.obj", "a/b.obj"},   {"a", "b.mtl", "a/b.mtl"},   {"a", "/c/d.png", "c/d.png"},
      {"a", "../b.mtl", nullptr},    {"", "/a/./b", nullptr},     {"a", "b//c", nullptr},
      {"a", "b\\c", nullptr},        {"", "", nullptr},           {"", "/", nullptr},
  };
  for (const Case& c : cases) {
    auto got = ArchiveEntryName(c.folder, c.name);
    if (c.expected) {
      EXPECT_EQ(got.value_or("<refused>"), c.expected) << c.folder << " + " << c.name;
    } else {
      EXPECT_FALSE(got) << c.folder << " + " << c.name;
    }
  }
  EXPECT_FALSE(ArchiveEntryName("a", std::string_view("b\0c", 3)));
}

class FurnitureArchive : public ::testing::Test {
 protected:
  void Open(const std::map<std::string, std::string>& entries) {
    WriteZip(dir / "Test.sh3f", entries);
    library = std::make_unique<FurnitureLibrary>(dir.path());
    entry = library->Find("Test#box");
    ASSERT_NE(entry, nullptr);
    archive = library->ArchiveOf(*entry);
    ASSERT_NE(archive, nullptr);
  }
  TempDir dir;
  std::unique_ptr<FurnitureLibrary> library;
  const CatalogEntry* entry = nullptr;
  const ZipArchive* archive = nullptr;
};

// OBJs are parsed as they are decompressed: an entry longer than the read window comes through whole, and a
// missing or oversized one, or a reader that gives up, fails with a reason.
TEST_F(FurnitureArchive, AnEntryStreamsWholeOrSaysWhy) {
  std::string big;
  for (int i = 0; big.size() < 300000; ++i) big += fmt::format("v {} {} {}\n", i, i % 7, i % 13);
  auto entries = BoxArchive();
  entries["box/big.txt"] = big;
  Open(entries);
  std::string got, error;
  const auto keep = [&got](std::istream& in) {
    got.assign(std::istreambuf_iterator<char>(in), {});
    return true;
  };
  ASSERT_TRUE(archive->ReadStream("box/big.txt", file_cap::kModelEntry, keep, error)) << error;
  EXPECT_EQ(got, big);
  const auto firstLine = [](std::istream& in) {  // stops early: the rest is still read, and that is no fault
    std::string line;
    return bool(std::getline(in, line));
  };
  EXPECT_TRUE(archive->ReadStream("box/big.txt", file_cap::kModelEntry, firstLine, error)) << error;

  EXPECT_FALSE(archive->ReadStream("box/none.obj", file_cap::kModelEntry, keep, error));
  EXPECT_EQ(error, "missing entry");
  EXPECT_FALSE(archive->ReadStream("box/big.txt", 1000, keep, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(archive->ReadStream("box/big.txt", file_cap::kModelEntry, [](std::istream&) { return false; }, error));
}

// The library closes its archives once their catalogues are read: a read opens one again, and one whose file went
// meanwhile says why instead of reading through a closed handle.
TEST_F(FurnitureArchive, AReleasedArchiveOpensAgainAndAGoneOneSaysWhy) {
  auto entries = BoxArchive();
  entries["box/note.txt"] = "kept";
  Open(entries);
  std::string bytes, error;
  for (int i = 0; i < 2; ++i) {
    archive->Release();
    ASSERT_TRUE(archive->Read("box/note.txt", 100, bytes, error)) << error;
    EXPECT_EQ(bytes, "kept");
  }
  archive->Release();
  std::filesystem::remove(dir / "Test.sh3f");
  EXPECT_FALSE(archive->Read("box/note.txt", 100, bytes, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(archive->ReadStream("box/note.txt", 100, [](std::istream&) { return true; }, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FurnitureArchive, AModelIsSizedAsTheCatalogueSaysWithItsMaterials) {
  Open(BoxArchive());
  std::string error;
  auto mesh = LoadCatalogModel(*archive, *entry, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_FLOAT_EQ(mesh->size[0], 0.2f);
  EXPECT_FLOAT_EQ(mesh->size[1], 0.4f);
  EXPECT_FLOAT_EQ(mesh->size[2], 0.6f);
  // Standing on y = 0, centred on x and z, at the catalogue's size in metres; z mirrored into our left-handed world.
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const ModelVertex& v : mesh->vertices)
    for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v.position[a]), hi[a] = std::max(hi[a], v.position[a]);
  EXPECT_NEAR(lo[0], -0.1f, 1e-5f);
  EXPECT_NEAR(hi[0], 0.1f, 1e-5f);
  EXPECT_NEAR(lo[1], 0.0f, 1e-5f);
  EXPECT_NEAR(hi[1], 0.4f, 1e-5f);
  EXPECT_NEAR(lo[2], -0.3f, 1e-5f);
  bool mirrored = false;  // the corner (3, 14, 106) lands at (+x, top, -z)
  for (const ModelVertex& v : mesh->vertices)
    mirrored |= std::fabs(v.position[0] - 0.1f) < 1e-5f && std::fabs(v.position[1] - 0.4f) < 1e-5f &&
                std::fabs(v.position[2] + 0.3f) < 1e-5f;
  EXPECT_TRUE(mirrored);

  ASSERT_EQ(mesh->parts.size(), 2u);
  const ModelPart& wood = mesh->parts[0];
  EXPECT_EQ(wood.indexCount, 9u);
  EXPECT_FLOAT_EQ(wood.color[1], 0.25f);
  EXPECT_EQ(wood.material, "wood") << "what a dressing's tint names";
  ASSERT_EQ(wood.texture, 0);
  const ModelTexture& texture = mesh->textures[0];
  ASSERT_EQ(texture.width, 1);
  ASSERT_EQ(texture.height, 2);
  EXPECT_EQ(texture.rgba[2], 255) << "bottom row first: the blue pixel";
  EXPECT_EQ(texture.rgba[4], 255) << "then the red one";
  const ModelPart& glass = mesh->parts[1];
  EXPECT_EQ(glass.texture, -1);
  EXPECT_FLOAT_EQ(glass.color[3], 0.5f);
  for (const ModelVertex& v : mesh->vertices) {  // every normal is a unit vector, given or made
    float length = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
    EXPECT_NEAR(length, 1.0f, 1e-4f);
  }
}

TEST_F(FurnitureArchive, AHeavyModelIsSimplifiedToItsBudgetAndKeepsItsSize) {
  // A wavy sheet of 2 x 120 x 120 triangles, each corner with its own normal index (as the library's OBJs have).
  std::string obj = "mtllib box.mtl\nusemtl wood\n";
  constexpr int kSide = 121;
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x) obj += fmt::format("v {} {} {}\n", x, std::sin(x * 0.3) + std::cos(z * 0.2), z);
  obj += "vn 0 1 0\n";
  for (int z = 0; z + 1 < kSide; ++z)
    for (int x = 0; x + 1 < kSide; ++x) {
      int a = z * kSide + x + 1, b = a + 1, c = a + kSide, d = c + 1;
      obj += fmt::format("f {}//1 {}//1 {}//1\nf {}//1 {}//1 {}//1\n", a, c, b, b, c, d);
    }
  auto entries = BoxArchive();
  entries["box/box.obj"] = obj;
  Open(entries);
  std::string error;
  auto mesh = LoadCatalogModel(*archive, *entry, error);
  ASSERT_TRUE(mesh) << error;
  const size_t budget = ModelTriangleBudget(0.6f);  // the catalogue's largest side
  EXPECT_LT(budget, ModelTriangleBudget(2.0f)) << "small pieces get fewer triangles";
  EXPECT_LE(mesh->indices.size() / 3, budget);
  EXPECT_GT(mesh->indices.size() / 3, budget / 4) << "simplified no further than needed";
  EXPECT_LT(mesh->vertices.size(), mesh->indices.size() / 2) << "corners are shared";
  float hi = 0;
  for (const ModelVertex& v : mesh->vertices) hi = std::max(hi, v.position[0]);
  EXPECT_NEAR(hi, 0.1f, 0.01f);
}

// A dark diffuse beside a light texture (the bulldog's MTL) darkens the texture unless the dressing asks for the
// texture's colour alone; the option keeps opacity and untextured parts, and a cache made without it is not used.
TEST_F(FurnitureArchive, TextureColorOnlyDropsTheDiffuseOfTexturedPartsAndKeysTheCache) {
  Open(BoxArchive("newmtl wood\nKd 0.35 0.24 0.12\nd 0.75\nmap_Kd wood.ppm\nnewmtl glass\nKd 0.2 0.3 0.4\n"));
  std::string error;
  const ModelLoadOptions plain, textureOnly{.textureColorOnly = true};
  auto tinted = LoadCatalogModel(*archive, *entry, error, plain);
  auto light = LoadCatalogModel(*archive, *entry, error, textureOnly);
  ASSERT_TRUE(tinted && light) << error;
  EXPECT_EQ(tinted->parts[0].color, (std::array<float, 4>{0.35f, 0.24f, 0.12f, 0.75f}));
  EXPECT_EQ(light->parts[0].color, (std::array<float, 4>{1, 1, 1, 0.75f}));
  EXPECT_EQ(light->parts[1].color, tinted->parts[1].color) << "a part without a texture keeps its diffuse";

  const auto file = ModelCacheFile(dir / "cache", *entry);
  ASSERT_TRUE(WriteModelCache(file, ModelCacheKey(archive->file(), plain), *tinted));
  EXPECT_NE(ModelCacheKey(archive->file(), plain), ModelCacheKey(archive->file(), textureOnly));
  EXPECT_FALSE(ReadModelCache(file, ModelCacheKey(archive->file(), textureOnly))) << "converted again with the option";
}

TEST_F(FurnitureArchive, NamesLeadingOutOfTheModelsFolderAreNotRead) {
  auto entries = BoxArchive("newmtl wood\nKd 1 0 0\nmap_Kd ../../secret.ppm\n");
  entries["secret.ppm"] = kWoodPpm;
  Open(entries);
  std::string error;
  auto mesh = LoadCatalogModel(*archive, *entry, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_TRUE(mesh->textures.empty());
  EXPECT_EQ(mesh->parts[0].texture, -1);
}

TEST_F(FurnitureArchive, AMissingOrBrokenModelSaysWhy) {
  auto entries = BoxArchive();
  entries["box/box.obj"] = "this is not a model\n";
  Open(entries);
  std::string error;
  EXPECT_FALSE(LoadCatalogModel(*archive, *entry, error));
  EXPECT_NE(error.find("box/box.obj"), std::string::npos) << error;
}

TEST_F(FurnitureArchive, TheCacheGivesBackTheModelOnlyWhenItMatches) {
  Open(BoxArchive());
  std::string error;
  auto mesh = LoadCatalogModel(*archive, *entry, error);
  ASSERT_TRUE(mesh) << error;
  const uint64_t key = ModelCacheKey(archive->file());
  const auto file = ModelCacheFile(dir / "cache", *entry);
  EXPECT_EQ(file.parent_path().filename(), "Test");
  ASSERT_TRUE(WriteModelCache(file, key, *mesh));

  auto back = ReadModelCache(file, key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->vertices.size(), mesh->vertices.size());
  EXPECT_EQ(back->indices, mesh->indices);
  EXPECT_EQ(back->textures[0].rgba, mesh->textures[0].rgba);
  EXPECT_EQ(back->parts[1].color, mesh->parts[1].color);
  EXPECT_EQ(back->parts[1].material, "glass");
  EXPECT_FALSE(ReadModelCache(file, key + 1)) << "another archive or format";

  // A torn or tampered file is never drawn from.
  std::string bytes;
  ASSERT_TRUE(ReadFileBounded(file, size_t(1) << 20, bytes, error));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 3);
  EXPECT_FALSE(ReadModelCache(file, key));
  ModelMesh bad = *mesh;
  bad.indices[0] = uint32_t(bad.vertices.size());
  ASSERT_TRUE(WriteModelCache(file, key, bad));
  EXPECT_FALSE(ReadModelCache(file, key));
}

TEST(FurnitureLibraryFolder, AnArchiveThatIsNotOneIsLoggedAndSkipped) {
  TempDir dir;
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  WriteZip(dir / "A.sh3f", BoxArchive());
  auto second = BoxArchive();
  second["PluginFurnitureCatalog.properties"] = "id#1=Test#box\nname#1=Second\nmodel#1=x.obj\nwidth#1=1\ndepth#1=1\nheight#1=1\n";
  WriteZip(dir / "B.sh3f", second);
  dir.Write("C.sh3f", "not a zip");
  FurnitureLibrary library(dir.path());
  ASSERT_EQ(library.size(), 1u);
  EXPECT_EQ(library.Find("Test#box")->name, "Caf\xc3\xa9 box") << "the first archive keeps an id";
  EXPECT_EQ(library.Find("Test#none"), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "C.sh3f"));
}

}  // namespace
}  // namespace engine
