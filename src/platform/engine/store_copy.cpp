#include "platform/engine/store_copy.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/whole_file.h"

namespace engine {

namespace {

// The store is a few pages; this bounds the memory a copy may take.
constexpr std::uintmax_t kMaxCopyBytes = 64u << 20;
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint32_t littleEndian32(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
         std::uint32_t{p[0]};
}

// The log's running checksum over `size` bytes (a multiple of 8), in the word order its
// magic number names.
void checksum(const unsigned char* p, std::size_t size, bool bigEndianWords, std::uint32_t& s0,
              std::uint32_t& s1) {
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint32_t a = bigEndianWords ? bigEndian32(p + i) : littleEndian32(p + i);
    const std::uint32_t b = bigEndianWords ? bigEndian32(p + i + 4) : littleEndian32(p + i + 4);
    s0 += a + s1;
    s1 += b + s0;
  }
}

// Applies the log's committed frames to `image`. A log that is missing, torn or of another
// database leaves the image as it is: only frames whose salts and running checksum hold, up to
// the last commit among them, count (exactly what SQLite itself would replay).
void applyLog(const std::string& log, std::string& image) {
  if (log.size() < kWalHeaderBytes) return;
  const auto* h = reinterpret_cast<const unsigned char*>(log.data());
  const std::uint32_t magic = bigEndian32(h);
  if (magic != 0x377f0682 && magic != 0x377f0683) return;
  const bool bigEndianWords = (magic & 1) != 0;
  const std::uint32_t pageSize = bigEndian32(h + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return;
  std::uint32_t s0 = 0, s1 = 0;
  checksum(h, 24, bigEndianWords, s0, s1);
  if (s0 != bigEndian32(h + 24) || s1 != bigEndian32(h + 28)) return;
  const std::uint32_t salt1 = bigEndian32(h + 16), salt2 = bigEndian32(h + 20);

  struct Frame {
    std::uint32_t page;
    std::size_t offset;  // of the page's bytes in the log
  };
  std::vector<Frame> pending, committed;
  std::uint32_t committedPages = 0;
  const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
  for (std::size_t at = kWalHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
    const auto* f = h + at;
    if (bigEndian32(f + 8) != salt1 || bigEndian32(f + 12) != salt2) break;
    checksum(f, 8, bigEndianWords, s0, s1);
    checksum(f + kFrameHeaderBytes, pageSize, bigEndianWords, s0, s1);
    if (s0 != bigEndian32(f + 16) || s1 != bigEndian32(f + 20)) break;
    const std::uint32_t page = bigEndian32(f);
    if (page == 0) break;
    pending.push_back(Frame{page, at + kFrameHeaderBytes});
    if (const std::uint32_t pages = bigEndian32(f + 4); pages != 0) {
      committed.insert(committed.end(), pending.begin(), pending.end());
      pending.clear();
      committedPages = pages;
    }
  }
  if (committed.empty()) return;
  image.resize(std::size_t{committedPages} * pageSize, '\0');
  for (const Frame& fr : committed) {
    const std::size_t to = std::size_t{fr.page - 1} * pageSize;
    if (to + pageSize <= image.size())
      std::memcpy(image.data() + to, log.data() + fr.offset, pageSize);
  }
}

}  // namespace

bool readDatabaseCopy(const std::filesystem::path& file, std::string& image, std::string& why) {
  if (!readFileWhole(file, image, why, kMaxCopyBytes)) return false;
  std::filesystem::path walFile = file;
  walFile += "-wal";
  std::string log, ignored;
  if (readFileWhole(walFile, log, ignored, kMaxCopyBytes)) applyLog(log, image);
  // Bytes 18 and 19 say "write-ahead log"; a copy in memory has none, so it reads as a plain
  // database.
  if (image.size() >= 100) image[18] = image[19] = 1;
  return true;
}

}  // namespace engine
