// The VLX file: a signature, the size of the data, and blocks that start at multiples of four.
// A block is its own size, a type, the length of a name, the name, and the member's bytes.

#include "compiled/vlx_container.h"

#include "compiled/compiled_file.h"
#include "compiled/fas_stream.h"

namespace {

constexpr std::size_t kSmallestFile = 16;
constexpr int kSignatureLength = 8, kBlockHeaderLength = 7, kAlignment = 4;

}  // namespace

bool CVyVlxContainer::fail(const QString& reason) {
  errorText = reason;
  return false;
}

bool CVyVlxContainer::LoadFile(const QString& path) {
  QByteArray bytes;
  switch (readCompiledFile(path, bytes)) {
    case LispStatus::Ok: break;
    case LispStatus::OpenFailed: return fail(QString("Cannot open file: %1").arg(path));
    default:
      return fail(QString("Not a regular file of at most %1 bytes: %2")
                      .arg(kLargestCompiledFile)
                      .arg(path));
  }
  return Parse({bytes.constData(), std::size_t(bytes.size())});
}

bool CVyVlxContainer::Parse(std::string_view bytes) {
  records.clear();
  errorText.clear();
  if (bytes.size() < kSmallestFile) return fail("File too small to be a VLX container");
  CVyFasStream file(bytes);
  if (const auto signature = file.ReadBytes(kSignatureLength);
      signature != "VRTLIB-1" && signature != "VRTLIB-2") {
    return fail("Invalid VLX signature (expected VRTLIB-1 or VRTLIB-2)");
  }
  if (const std::int32_t total = file.ReadLong(); total < 1 || total > std::ssize(bytes)) {
    return fail("Data size in VLX header is invalid or exceeds file size");
  }

  for (std::int64_t block = file.position(); file.Seek(block);) {
    const std::int32_t size = file.ReadLong();
    if (size == 0) break;
    if (size < 0 || block + size > std::ssize(bytes)) {
      return fail(QString("Invalid block size %1 at offset %2").arg(size).arg(block));
    }
    if (records.size() == kMostVlxMembers) {
      return fail(QString("More than %1 members").arg(kMostVlxMembers));
    }
    VlxRecord& record = records.emplace_back(VlxRecord{.type = VlxType(file.ReadWord())});
    const int nameLength = file.ReadByte();
    if (nameLength <= file.remaining()) record.name = fromLatin1(file.ReadBytes(nameLength));
    if (size > kBlockHeaderLength) record.data = file.ReadBytes(block + size - file.position());
    block = std::max(file.position(), block + kBlockHeaderLength);
    block = (block + kAlignment - 1) / kAlignment * kAlignment;
  }
  return true;
}

QString CVyVlxContainer::TypeExtension(VlxType type) {
  switch (type) {
    case VlxType::Source: return "lsp";
    case VlxType::Project: return "prv";
    case VlxType::Compiled: return "fas";
    case VlxType::Text: return "txt";
    case VlxType::Macros: return "dvb";
    case VlxType::Dialog: return "dcl";
  }
  return QString("0x%1").arg(int(type), 0, 16);
}
