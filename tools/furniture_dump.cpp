// heist_furniture_dump FILE: the furniture file as text, a line for the header and one a
// piece (its furniture by name, place, turn about the vertical, scale, colour), and where a
// damaged file stops making sense. Exit status 0 for a whole file, 1 for a damaged one, 2
// when it cannot be read.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "safehouse/game_data_reader.h"

namespace {

// Decodes a furniture file front to back and prints what it finds, stopping at the first thing
// that makes the rest unreliable. The header's version and count are checked before any record is
// read, and each record is printed before its values are judged, so the offending numbers stay
// visible. The table is indexed directly by a record's shape id, so its order is part of the file
// format: id 3 prints as Sofa.
const char* const kPieces[] = {"Chair", "Stool", "Side Table", "Sofa", "Bed",
                               "Table", "Shelf", "TV",         "Lamp", "Plant"};

// False as soon as one value is NaN or infinite.
bool finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: heist_furniture_dump FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "heist_furniture_dump: cannot open %s\n", argv[1]);
    return 2;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  using heist::safehouse::GameDataReader;
  GameDataReader r(bytes, 0);
  const int version = r.ReadInt();
  const int count = r.ReadInt();
  if (r.failed()) {
    std::printf("%zu bytes: too short for a header\n", bytes.size());
    return 1;
  }
  // A record is 2 ints and 14 floats of 4 bytes, 64 in all, after an 8-byte header: 3 pieces make
  // 200 bytes. The `64LL` keeps a huge damaged count from overflowing, and a negative one is sized
  // as zero.
  std::printf("version %d, %d pieces, %zu bytes (a whole file of %d pieces has %lld)\n", version,
              count, bytes.size(), count, 8 + 64LL * (count < 0 ? 0 : count));
  if (version >= 2) {
    std::printf("a newer version: the game keeps it aside and starts an empty set\n");
    return 1;
  }
  if (count < 0) {
    std::printf("the count is negative\n");
    return 1;
  }
  for (int n = 0; n < count; ++n) {
    // Checking for a whole record up front means none of the 16 reads below can run past the end.
    if (r.remaining() < 64) {
      std::printf("%d: the file ends inside this record (%zu bytes left)\n", n + 1, r.remaining());
      return 1;
    }
    const int shapeId = r.ReadInt();
    const int material = r.ReadInt();
    // Position is in 0 to 2, the quaternion x, y, z, w in 3 to 6, scale in 7 to 9 and colour in 10
    // to 13.
    float v[14];
    for (float& f : v) f = r.ReadFloat();
    // The bound must match the length of `kPieces`, which is indexed only when this holds.
    const bool known = shapeId >= 0 && shapeId < 10;
    // Twice the angle of y against w can be negative, so the print adds 360 and wraps: y -0.707
    // with w 0.707 gives -90, shown as 270.
    const float yaw = 2 * std::atan2(v[4], v[6]) * 180 / 3.14159265f;
    std::printf(
        "%d: %s (%d) material %d at (%g, %g, %g) turned %.1f (quaternion %g %g %g %g) "
        "scale (%g, %g, %g) colour (%g, %g, %g, %g)\n",
        n + 1, known ? kPieces[shapeId] : "unknown furniture", shapeId, material, v[0], v[1], v[2],
        std::fmod(yaw + 360, 360), v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
        v[13]);
    if (!known || !finite(v, 14)) {
      std::printf("%d: %s: the game keeps the pieces before this one\n", n + 1,
                  known ? "a number that is not finite" : "no such furniture");
      return 1;
    }
  }
  // Trailing bytes are reported but leave the exit status at 0.
  if (r.remaining() > 0) std::printf("%zu bytes after the last piece\n", r.remaining());
  return 0;
}
