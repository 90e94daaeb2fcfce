// The furniture file: its exact bytes, the round trip of every field, what a damaged, short
// or newer file leaves behind, and that a save replaces the file whole.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

// Two lower-case digits per byte, high half first, so 0x3f gives 3f. The loop variable is unsigned
// because a negative char would index in front of the digits.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Takes the bytes out by shifting, lowest first, so the expected files do not depend on the byte
// order of the machine: 0x3f800000 becomes 00 00 80 3f.
std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
// The conversion to unsigned wraps, so -1 becomes ff ff ff ff, which the tests for negative counts
// and ids rely on.
std::string i32(int v) {
  return le32(static_cast<std::uint32_t>(v));
}
// Copies the bits rather than the value, so not-a-number and infinity reach the file as they are.
// 1.0f has the bits 0x3f800000.
std::string f32(float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  return le32(v);
}
// A whole record: shapeId, materialId, position, rotation, scale, colour.
std::string record(int shapeId, engine::Vec3 p, engine::Quat q = {}, engine::Vec3 s = {1, 1, 1},
                   engine::Color c = engine::Color::clear(), int material = 0) {
  // Sixteen values of 4 bytes make the 64 bytes that the size checks count on. The material index
  // is the second value in the file although it is the last parameter here.
  return i32(shapeId) + i32(material) + f32(p.x) + f32(p.y) + f32(p.z) + f32(q.x) + f32(q.y) +
         f32(q.z) + f32(q.w) + f32(s.x) + f32(s.y) + f32(s.z) + f32(c.r) + f32(c.g) + f32(c.b) +
         f32(c.a);
}
std::string header(int version, int count) {
  return i32(version) + i32(count);
}

class FurnitureFile : public fixture::SafehouseTest {
 public:
  FurnitureFile() {
    furnitureSet();
    floorAndCamera();
    game->Load();  // as the placement does when it starts: no file yet, nothing read
  }
  // Adds the piece at the end of the list and does not save, so a test decides itself when the
  // file is written. The id also picks the name, so it must lie within pieceNames.
  Shape* place(int shapeId, engine::Vec3 at, engine::Quat q = {}, engine::Vec3 s = {1, 1, 1},
               engine::Color c = engine::Color::clear()) {
    PieceRecord r{shapeId, fixture::pieceNames()[static_cast<size_t>(shapeId)], at, q, s, c};
    return game->Restore(r, game->_shapes.size());
  }

 protected:
  // Loads the file into a fresh list and lets the frame remove the old pieces.
  void load() {
    game->Load();
    frames(1);
  }
  std::string aside(const std::string& suffix) const {
    return w.readFile(std::string(PersistentStorage::kFileName) + "." + suffix);
  }
  bool asideExists(const std::string& suffix) {
    return std::filesystem::exists(file().string() + "." + suffix);
  }
  ~FurnitureFile() override {
    std::error_code ec;
    if (!shm.empty()) std::filesystem::remove_all(shm, ec);
  }
  std::filesystem::path shm;
};

TEST_F(FurnitureFile, BytesOfASetAreExact) {
  struct Case {
    const char* what;
    // Taking the fixture as a parameter lets the table be built before any piece exists; each case
    // places its pieces only when the loop reaches it.
    std::function<void(FurnitureFile&)> place;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty set", [](FurnitureFile&) {}, "0100000000000000"},
      {"a stool at (1, 2, 3), unturned, never coloured",
       [](FurnitureFile& t) {
         t.place(1, {1, 2, 3});
       },
       "01000000"
       "01000000"
       "01000000"
       "00000000"  // shapeId 1, materialId 0
       "0000803f"
       "00000040"
       "00004040"  // position 1, 2, 3
       "00000000"
       "00000000"
       "00000000"
       "0000803f"  // rotation 0, 0, 0, 1
       "0000803f"
       "0000803f"
       "0000803f"  // scale 1, 1, 1
       "00000000"
       "00000000"
       "00000000"
       "00000000"},  // colour 0, 0, 0, 0
      {"a plant then a chair, scaled by a half and coloured",
       [](FurnitureFile& t) {
         // The plant is written first though its id is higher, since records keep the order of
         // placement. Its x of -1 has the bits 0xbf800000 and so reads 000080bf; a half is
         // 0x3f000000 and reads 0000003f.
         t.place(9, {-1, 0, 0});
         t.place(0, {0, 0, 0.5f}, {}, {0.5f, 0.5f, 0.5f}, {1, 0, 0.5f, 1});
       },
       "01000000"
       "02000000"
       "09000000"
       "00000000"
       "000080bf"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "0000803f"
       "0000803f"
       "0000803f"
       "0000803f"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "00000000"
       "0000003f"
       "00000000"
       "00000000"
       "00000000"
       "0000803f"
       "0000003f"
       "0000003f"
       "0000003f"
       "0000803f"
       "00000000"
       "0000003f"
       "0000803f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the list left by the case before, and the frame lets its objects go. Without this
    // the count in the next file would include them.
    game->BeginNewGame();
    frames(1);
    c.place(*this);
    game->Save();
    EXPECT_EQ(hex(fileBytes()), c.bytes);
    // The same set written again gives the same file.
    game->Save();
    EXPECT_EQ(hex(fileBytes()), c.bytes);
  }
}

TEST_F(FurnitureFile, EveryFieldComesBackAndPiecesGetNewNames) {
  const engine::Quat turned = engine::Quat::euler(0, 90, 0);
  Shape* a = place(4, {2, 0, 3}, turned, {1, 1.5f, 1}, {0.2f, 0.4f, 0.6f, 0.8f});
  Shape* b = place(7, {-3.25f, 0.5f, 1e-3f}, engine::Quat::euler(10, 20, 30), {2, 2, 2});
  a->MaterialID = 5;  // never read back
  const std::string nameA = a->gameObject().name(), nameB = b->gameObject().name();
  // Rotations are read back from the transforms before the save, because comparing with the
  // quaternions passed in could differ in the last bits.
  const engine::Quat rotA = a->transform().localRotation(), rotB = b->transform().localRotation();
  game->Save();
  const std::string saved = fileBytes();
  EXPECT_EQ(saved.size(), 8u + 64u * 2);
  game->Load();  // read before any physics step moves the new pieces
  std::vector<Shape*> got = game->pieces();
  // An assertion and not an expectation, since the loop below indexes both pieces.
  ASSERT_EQ(got.size(), 2u);
  struct Want {
    int id;
    engine::Vec3 p;
    engine::Quat q;
    engine::Vec3 s;
    engine::Color c;
    std::string oldName;
  };
  // The rotations as the transforms keep them (normalised when they were set).
  const Want want[] = {{4, {2, 0, 3}, rotA, {1, 1.5f, 1}, {0.2f, 0.4f, 0.6f, 0.8f}, nameA},
                       {7, {-3.25f, 0.5f, 1e-3f}, rotB, {2, 2, 2}, engine::Color::clear(), nameB}};
  for (size_t n = 0; n < 2; ++n) {
    const auto& t = got[n]->gameObject().transform();
    EXPECT_EQ(got[n]->ShapeID(), want[n].id);
    EXPECT_EQ(got[n]->MaterialID, 0);
    EXPECT_EQ(t.localPosition(), want[n].p);
    EXPECT_EQ(t.localRotation(), want[n].q);
    EXPECT_EQ(t.localScale(), want[n].s);
    EXPECT_EQ(got[n]->_color, want[n].c);
    // Names are given anew on every load, so a name kept from before a load no longer finds its
    // piece.
    EXPECT_NE(got[n]->gameObject().name(), want[n].oldName);
  }
  // A coloured piece is tinted through the shared block; one never coloured keeps its look.
  EXPECT_EQ(got[0]->renderer->drawnColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.8f}));
  // The clear colour marks a piece that was never coloured. It must not be applied as a tint, or
  // the piece would be drawn as transparent black.
  EXPECT_EQ(got[1]->renderer->drawnColor(), (engine::Color{0.5f, 0.4f, 0.3f, 1}));
  game->Save();
  std::string again = saved;
  // Byte 12 is the material index of the first record: 8 bytes of header and 4 of shape id come
  // before it. It held 5 and is written as 0 after the load, while the second record's was 0 all
  // along.
  again.replace(12, 4, i32(0));  // only the material index is not read back
  EXPECT_EQ(fileBytes(), again);
}

TEST_F(FurnitureFile, AShapeIdIsSetOnce) {
  Shape* s = place(2, {0, 0, 0});
  s->ShapeID(5);
  // Not even the unset value is accepted, so an id cannot be cleared first and then given again.
  s->ShapeID(Shape::kUnsetShapeId);
  EXPECT_EQ(s->ShapeID(), 2);
  EXPECT_TRUE(w->log().contains("[Shape] Not allowed to change _shapeId."));
}

TEST_F(FurnitureFile, OlderVersionsReadWithTheSameLayoutAndEmptyCountsReadNothing) {
  writeFile(header(0, 1) + record(3, {1, 0, 1}));
  load();
  EXPECT_EQ(game->pieces().size(), 1u);
  // A count of 0 reads nothing, whatever follows.
  writeFile(header(1, 0));
  load();
  EXPECT_TRUE(game->pieces().empty());
  EXPECT_FALSE(asideExists("damaged"));
}

// Records past the header's count are read as nothing, but never dropped unseen: the file is
// kept as ".damaged" and the counted pieces are written anew.
TEST_F(FurnitureFile, RecordsPastTheCountAreKeptInTheDamagedCopy) {
  const std::string r0 = record(3, {1, 0, 1}), r1 = record(4, {2, 0, 2});
  struct Case {
    const char* what;
    std::string bytes;
    size_t kept;
  };
  const Case cases[] = {{"a count of 1 with 2 records", header(1, 1) + r0 + r1, 1},
                        {"a count of 0 with a record", header(1, 0) + r0, 0},
                        {"half a record past the count", header(1, 1) + r0 + r1.substr(0, 30), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file().string() + ".damaged");
    writeFile(c.bytes);
    load();
    EXPECT_EQ(game->pieces().size(), c.kept);
    EXPECT_EQ(aside("damaged"), c.bytes);
    EXPECT_EQ(fileBytes(), header(1, static_cast<int>(c.kept)) + (c.kept ? r0 : ""));
  }
}

// Reading stops at the first bad record, and what was read before it is kept. The bad file moves
// aside unchanged, and the kept pieces are written as a new file with a count that matches them.
TEST_F(FurnitureFile, ADamagedFileKeepsTheWholeRecordsBeforeTheDamageAndIsMovedAside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::string r0 = record(0, {1, 0, 1}), r1 = record(1, {2, 0, 2}), r2 = record(2, {3, 0, 3});
  struct Case {
    const char* what;
    std::string bytes;
    size_t kept;
  };
  // Kept counts the whole records in front of the damage. With the unknown id 42 in second place,
  // three records give 1: the third is sound but comes after the damage. With a count of 5 and two
  // records present, both stay. The count 0x7fffffff times 64 does not fit in 32 bits, so the
  // reader cannot work out the expected size in an int.
  const std::vector<Case> cases = {
      {"ends inside the header", "\x01\x00", 0},
      {"ends inside the count", header(1, 3).substr(0, 6), 0},
      {"ends inside the second record", header(1, 3) + r0 + r1.substr(0, 20), 1},
      {"a negative count", header(1, -1) + r0, 0},
      {"a count larger than the file holds", header(1, 5) + r0 + r1, 2},
      {"a count far beyond any file", header(1, 0x7fffffff) + r0, 1},
      {"a shapeId without a template", header(1, 3) + r0 + record(42, {0, 0, 0}) + r2, 1},
      {"a negative shapeId", header(1, 2) + record(-1, {0, 0, 0}) + r1, 0},
      {"a position that is not a number", header(1, 2) + record(0, {nan, 0, 0}) + r1, 0},
      {"an infinite rotation", header(1, 2) + r0 + record(1, {0, 0, 0}, {0, inf, 0, 1}), 1},
      {"an infinite scale", header(1, 3) + r0 + r1 + record(2, {0, 0, 0}, {}, {1, -inf, 1}), 2},
      {"a colour that is not a number",
       header(1, 3) + r0 + r1 + record(2, {0, 0, 0}, {}, {1, 1, 1}, {0, 0, nan, 1}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away the copy from the previous case, otherwise this one would go to a numbered name,
    // as the next test shows.
    std::filesystem::remove(file().string() + ".damaged");
    // The log is emptied so that the lines counted below belong to this case alone.
    w->log().clear();
    writeFile(c.bytes);
    load();
    EXPECT_EQ(game->pieces().size(), c.kept);
    EXPECT_EQ(aside("damaged"), c.bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(fileBytes().size(), 8 + 64 * c.kept) << "the good set is written anew";
    EXPECT_EQ(fileBytes().substr(0, 8), header(1, static_cast<int>(c.kept)));
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts lines and not words: one damaged file is to be
    // reported once.
    for (const std::string& l : w->log().lines()) lines += l.find("damaged") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(FurnitureFile, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
  writeFile("\x05");
  load();
  writeFile("\x06\x07");
  load();
  EXPECT_EQ(aside("damaged"), "\x05");
  // The first copy keeps the plain name and later ones are numbered from 2, so an early copy is
  // not lost when damage happens again.
  EXPECT_EQ(aside("damaged.2"), "\x06\x07");
}

TEST_F(FurnitureFile, ANewerFileIsSetAsideBeforeAnySaveAndReplacedByTheSetAsItIsThen) {
  const std::string newer = header(2, 1) + record(0, {1, 0, 1});
  writeFile(newer);
  load();
  EXPECT_TRUE(game->pieces().empty());
  EXPECT_EQ(aside("newer"), newer) << "set aside as it is read";
  // Every edit saves: one inside the 0.1 s must not land on the newer game's file.
  place(5, {4, 0, 4});
  game->Save();
  EXPECT_EQ(aside("newer"), newer);
  EXPECT_FALSE(asideExists("newer.2"));
  seconds(0.15);
  EXPECT_EQ(aside("newer"), newer);
  EXPECT_FALSE(asideExists("newer.2")) << "the game's own file is not set aside";
  EXPECT_EQ(fileBytes(), header(1, 1) + record(5, {4, 0, 4}));
  EXPECT_TRUE(w->log().contains("saveFile.txt.newer"));
}

// A piece saved below every floor (it was nudged through a wall and fell) can never be
// tapped: a load gives it back to the stock and writes the set without it.
TEST_F(FurnitureFile, APieceThatFellOutOfTheRoomsGoesBackIntoTheStock) {
  const std::string chair = record(0, {1, 0, 1}), stool = record(1, {2, -18.8f, 2});
  struct Case {
    const char* what;
    bool counted;  // the store keeps placed counts already
  };
  for (const Case& c :
       {Case{"placed counts kept", true}, Case{"a player from before them", false}}) {
    SCOPED_TRACE(c.what);
    w->prefs().deleteAll();
    setPref("Stool", 3);
    if (c.counted) {
      setPref("Placed Counted", 1);
      setPref(placedKey("Chair"), 1);
      setPref(placedKey("Stool"), 1);
    }
    writeFile(header(1, 2) + chair + stool);
    load();
    ASSERT_EQ(game->pieces().size(), 1u);
    EXPECT_EQ(game->pieces()[0]->mm, "Chair");
    EXPECT_EQ(pref("Stool"), 4);
    EXPECT_EQ(pref(placedKey("Stool")), 0);
    EXPECT_EQ(pref(placedKey("Chair")), 1);
    EXPECT_EQ(fileBytes(), header(1, 1) + chair);
  }
}

TEST_F(FurnitureFile, ASaveReplacesTheFileRatherThanWritingIntoIt) {
  place(0, {1, 0, 1});
  game->Save();
  const std::string before = fileBytes();
  // A second name for the old file's bytes: a save that truncated and rewrote the file in
  // place would change them too.
  const auto old = w.dir() / "old";
  // A hard link gives the same stored bytes a second name. When a new file takes over the first
  // name, the link still holds the old content: one record here, against two in the new file.
  ASSERT_EQ(::link(file().c_str(), old.c_str()), 0);
  place(1, {2, 0, 2});
  game->Save();
  EXPECT_EQ(w.readFile("old"), before);
  EXPECT_EQ(fileBytes().size(), 8u + 128u);
  // A successful save leaves no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(FurnitureFile, AFileThatCannotBeReadIsLeftAloneAndNotOverwritten) {
  // A directory under the file's name cannot be read as a file, whatever rights the test runs
  // with. It exists, so it must not be taken for a first start with no file.
  std::filesystem::create_directory(file());
  load();
  place(0, {1, 0, 1});
  game->Save();
  EXPECT_TRUE(std::filesystem::is_directory(file()));
  EXPECT_TRUE(w->log().contains("cannot be read"));
  EXPECT_TRUE(w->log().contains("not saved"));
}

TEST_F(FurnitureFile, NothingIsWrittenOverAFileBeforeItWasLoaded) {
  const std::string saved = header(1, 1) + record(3, {1, 0, 1});
  writeFile(saved);
  auto* fresh = obj("Another Set")->addComponent<Game>();
  // With the same storage, this second set would write to the same path as the first. It never
  // calls Load, and its list is empty, so a save that went through would wipe out the stored
  // piece.
  fresh->storage = game->storage;
  fresh->shapeFactory = game->shapeFactory;
  fresh->Save();
  EXPECT_EQ(fileBytes(), saved);
}

// Any bytes at all: the reader keeps to the file, never crashes, and leaves a whole file
// behind (the pieces it kept) unless the file was whole to begin with.
TEST_F(FurnitureFile, TenThousandDamagedFilesNeverReadOutOfBounds) {
  std::string good = header(1, 5);
  for (int n = 0; n < 5; ++n)
    good += record(n, {static_cast<float>(n), 0, 1}, engine::Quat::euler(0, 90.0f * n, 0));
  // Thousands of replaced files: kept in memory-backed storage where there is one, so the
  // flush of every rewrite costs nothing.
  if (std::filesystem::is_directory("/dev/shm")) {
    shm = std::filesystem::path("/dev/shm") / w.dir().filename();
    std::filesystem::create_directories(shm);
    game->storage->_savePath = (shm / PersistentStorage::kFileName).string();
  }
  auto bytesOnDisk = [&] {
    std::ifstream in(game->storage->_savePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::mt19937 rng(20261224);
  const std::uint32_t specials[] = {0x7fc00000u, 0x7f800000u, 0xff800000u, 0x80000000u,
                                    0x7fffffffu, 0xffffffffu, 0,           10};
  for (int iteration = 0; iteration < 10000; ++iteration) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 5) {
        case 0:  // flip a byte
          if (!bytes.empty()) bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
          break;
        case 1:  // cut the file
          bytes.resize(rng() % (bytes.size() + 1));
          break;
        case 2:  // add bytes
          for (unsigned k = rng() % 70; k > 0; --k) bytes += static_cast<char>(rng());
          break;
        case 3:  // a special word at a word boundary
          if (bytes.size() >= 4) {
            size_t at = (rng() % (bytes.size() / 4)) * 4;
            bytes.replace(at, 4, le32(specials[rng() % 8]));
          }
          break;
        default:  // a random count
          if (bytes.size() >= 8) bytes.replace(4, 4, i32(static_cast<int>(rng() % 12) - 2));
          break;
      }
    }
    std::ofstream(game->storage->_savePath, std::ios::binary | std::ios::trunc) << bytes;
    game->Load();
    const std::vector<Shape*> kept = game->pieces();
    ASSERT_LE(kept.size(), 5u) << "iteration " << iteration;
    for (Shape* s : kept) {
      const auto p = s->gameObject().transform().localPosition();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    if (!game->lastDamage().empty()) {
      game->storage->flush();
      ASSERT_EQ(bytesOnDisk().size(), 8 + 64 * kept.size()) << "iteration " << iteration;
      std::filesystem::remove(game->storage->_savePath + ".damaged");
    }
    game->BeginNewGame();
    frames(1);
  }
}

}  // namespace
}  // namespace heist::safehouse
