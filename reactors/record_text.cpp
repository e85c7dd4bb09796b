/*
 * Converts reactor records to code page text with an array of object ids beside it, and back. The
 * writer nests lists from the inside out and fills the array as it meets objects, so text and
 * array belong together. The reader moves a view forward over the text, and a failure travels up
 * as false until the parse answers with nullopt. Both sides rely on the same order of fields, so a
 * change to one needs the same change in the other.
 */
#include "reactors/record_text.h"

#include <charconv>

#include "engine/text_conversion.h"
#include "host/api.h"
#include "reactors/automation_objects.h"

namespace {

constexpr std::string_view kTypePrefix = ":VLR-";

using Texts = std::vector<std::string>;

// No items give nil and not (), which is what `nilOrLists` looks for.
std::string listOf(const Texts& items, std::string_view separator = "") {
  if (items.empty()) return "nil";
  std::string list = "(" + items.front();
  for (const std::string& item : std::span(items).subspan(1)) list.append(separator).append(item);
  return list + ")";
}

class RecordWriter {
 public:
  explicit RecordWriter(const OdDbDatabase& drawing) : drawing_(drawing) {}

  RecordText write(std::span<const ReactorRecord> reactors) {
    Texts records;
    for (const ReactorRecord& reactor : reactors) records.push_back(record(reactor));
    return {records.empty() ? "" : listOf(records), std::move(ids_)};
  }

 private:
  static std::string name(int id) { return WideToCodePage(EventIdToName(id)); }

  std::string record(const ReactorRecord& reactor) {
    Texts reactions, owners, data;
    for (const auto& [event, function] : reactor.reactions) {
      reactions.push_back(listOf({name(event), value(function)}, " . "));
    }
    for (const OdDbObjectId owner : reactor.owners) {
      // An owner from elsewhere must be dropped, not written as nil: the reader expects a list for
      // each owner and would reject the whole text.
      if (isOfDrawing(owner)) owners.push_back(reference("&VLO-A", owner));
    }
    for (const VLRValue& datum : reactor.data) {
      data.push_back(std::visit([&](const auto& held) { return value(held); }, datum));
    }
    // A variant has become an empty text, which would leave a stray blank in the list. An empty
    // string is not lost here, as it still has its two quote marks.
    std::erase(data, "");

    Texts fields = {"&VLO-C", name(reactor.type).substr(kTypePrefix.size()), listOf(reactions)};
    if (reactor.type == ReactorType::Object) fields.push_back(listOf(owners));
    // One datum stands bare, as 2.0 and not (2.0). No data and a lone nil both come out as nil.
    fields.insert(fields.end(), {data.size() == 1 ? data.front() : listOf(data, " "),
                                 reactor.allDocuments ? "1" : "0", value(reactor.added)});
    return listOf(fields, " ");
  }

  static std::string value(bool truth) { return truth ? "T" : "nil"; }
  static std::string value(std::int32_t integer) { return std::to_string(integer); }
  static std::string value(const VARIANT&) { return {}; }
  std::string value(const EntityName& entity) {
    return reference("&VLO-E", CVyAPI::GetObjectId(entity));
  }
  std::string value(const ComPtr<IDispatch>& object) {
    return reference("&VLO-A", ObjectIdOfDispatch(object));
  }

  /// The shortest form that reads back as the same real, and not as an integer.
  static std::string value(double real) {
    char room[32];
    const std::string digits(room, std::to_chars(room, std::end(room), real).ptr);
    // 2 becomes 2.0, while 2.5 and 1e+30 already hold a character that no integer has.
    return digits.find_first_not_of("-0123456789") == digits.npos ? digits + ".0" : digits;
  }

  static std::string value(const CVyString& text) {
    return '"' + WideToCodePage(CVyString(text.qt().replace('"', "\"\""))) + '"';
  }

  bool isOfDrawing(OdDbObjectId id) const { return drawing_.openObject(id, true); }

  // Gives an object an index on first sight and the same one afterwards: objects A, B, A are
  // written as 0, 1, 0, and the array holds A and B.
  std::string reference(const char* marker, OdDbObjectId id) {
    if (!isOfDrawing(id)) return "nil";
    const auto [entry, isNew] = indices_.try_emplace(id, ids_.size());
    if (isNew) ids_.push_back(id);
    return listOf({marker, std::to_string(entry->second)}, " . ");
  }

  const OdDbDatabase& drawing_;
  std::vector<OdDbObjectId> ids_;
  std::map<OdDbObjectId, std::size_t> indices_;
};

// The number must fill the whole token. Read as an integer, 2.5, 12x, an empty token and a value
// out of range give nullopt.
template <class Number>
std::optional<Number> numberIn(std::string_view token) {
  Number number;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return number;
}

/// Each operation takes its piece with the blanks behind it, and answers whether it was there. The
/// text stays in the code page until it is split, so that no escape can pass for a quote mark.
class RecordReader {
 public:
  explicit RecordReader(const RecordText& record) : rest_(record.text), ids_(record.ids) {}

  // A record joins the vector before it is read, so after a failure the last one may be half
  // filled. An empty text fails too, for want of the opening parenthesis.
  bool reactors(std::vector<ReactorRecord>& all) {
    return match("(") && listsUpToEnd([&] { return reactor(all.emplace_back()); });
  }

 private:
  bool reactor(ReactorRecord& record) {
    if (!skipPast("&VLO-C")) return false;
    record.type = idOf(std::string(kTypePrefix).append(token()));
    if (record.type == kUnknownEvent || !nilOrLists([&] { return reaction(record); })) return false;
    if (record.type == ReactorType::Object && !nilOrLists([&] { return owner(record); })) {
      return false;
    }
    data(record.data);
    const std::optional<int> scope = numberIn<int>(token());
    record.allDocuments = scope != 0;
    record.added = token() == "T";
    // Checking the scope also catches damage in the data. With (2.0 ?) the data stop at the
    // question mark, which is then taken for the scope and is no integer.
    return scope.has_value();
  }

  bool reaction(ReactorRecord& record) {
    const int event = idOf(token());
    const auto function = event != kUnknownEvent && match(".") ? quoted() : std::nullopt;
    if (function) record.reactions[event] = *function;
    return function.has_value();
  }

  // An index outside the array drops this owner but keeps the record; an index that is no number
  // is damage.
  bool owner(ReactorRecord& record) {
    const auto index = skipPast("&VLO-A") ? indexAfterDot() : std::nullopt;
    if (isIndex(index)) record.owners.push_back(ids_[*index]);
    return index.has_value();
  }

  /// Damage here shows in what should follow the data.
  void data(ReactorData& values) {
    // A reference starts with a parenthesis just as a list does, so the single value must be tried
    // first.
    if (value(values) || !match("(")) return;
    while (value(values)) continue;
    match(")");
  }

  /// Takes nothing when there is no value.
  bool value(ReactorData& values) {
    const std::string_view start = rest_;
    const bool isObject = match("(&VLO-A");
    std::optional<VLRValue> read;
    if (isObject || match("(&VLO-E")) {
      const std::optional<int> index = indexAfterDot();
      if (isIndex(index) && match(")")) read = objectValue(ids_[*index], isObject);
    } else if (rest_.starts_with('"')) {
      read = quoted();
    } else {
      read = atom(token());
    }
    if (!read) {
      rest_ = start;
      return false;
    }
    values.push_back(std::move(*read));
    return true;
  }

  // A null id, or an object without a dispatch, reads as nil, so that the data after it keep their
  // places.
  static VLRValue objectValue(OdDbObjectId id, bool asObject) {
    if (id.isNull()) return false;
    if (!asObject) return CVyAPI::GetADSName(id);
    const ComPtr<IDispatch> object = DispatchOfObjectId(id);
    return object ? VLRValue(object) : false;
  }

  static std::optional<VLRValue> atom(std::string_view token) {
    const CVyString word = upperCased(CodePageToWide(token));
    if (word == u"T" || word == u"NIL") return word == u"T";
    // Integers go first, so that 2 stays an integer and 2.0 a real; 3000000000 does not fit and
    // becomes a real.
    if (const auto integer = numberIn<std::int32_t>(token)) return integer;
    return numberIn<double>(token);
  }

  static int idOf(std::string_view name) { return EventNameToId(CodePageToWide(name, false)); }

  // An empty optional compares less than any number, so it fails the first test.
  bool isIndex(std::optional<int> index) const { return index >= 0 && index < std::ssize(ids_); }
  std::optional<int> indexAfterDot() { return match(".") ? numberIn<int>(token()) : std::nullopt; }

  /// Lists up to a closing parenthesis. `contents` reads what is inside each.
  bool listsUpToEnd(auto contents) {
    while (!match(")")) {
      if (!match("(") || !contents() || !match(")")) return false;
    }
    return true;
  }
  bool nilOrLists(auto contents) { return match("nil") || (match("(") && listsUpToEnd(contents)); }

  std::optional<CVyString> quoted() {
    if (!rest_.starts_with('"')) return std::nullopt;
    std::string bytes;
    // In "a""b" the quote mark after a moves i on to the next one, which is added as an ordinary
    // byte. The one after b has no other behind it and ends the text.
    for (std::size_t i = 1; i < rest_.size(); bytes += rest_[i++]) {
      // A quote mark ends the text unless it is doubled.
      if (rest_[i] == '"' && !rest_.substr(++i).starts_with('"')) {
        skip(i);
        return CodePageToWide(bytes);
      }
    }
    return std::nullopt;
  }

  std::string_view token() {
    const std::string_view token = rest_.substr(0, rest_.find_first_of(" ()"));
    skip(token.size());
    return token;
  }

  bool match(std::string_view piece) { return rest_.starts_with(piece) && skipPast(piece); }

  bool skipPast(std::string_view piece) {
    const std::size_t start = rest_.find(piece);
    if (start != rest_.npos) skip(start + piece.size());
    return start != rest_.npos;
  }

  void skip(std::size_t length) {
    // When only blanks are left the search gives npos, and remove_prefix must not go beyond the
    // end.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(' ', length), rest_.size()));
  }

  // Borrowed, like `ids_`: the record must outlive the reader.
  std::string_view rest_;
  std::span<const OdDbObjectId> ids_;
};

}  // namespace

RecordText FormatPersistentReactors(std::span<const ReactorRecord> reactors,
                                    const OdDbDatabase& drawing) {
  return RecordWriter(drawing).write(reactors);
}

std::optional<std::vector<ReactorRecord>> ParsePersistentReactors(const RecordText& record) {
  std::vector<ReactorRecord> reactors;
  if (!RecordReader(record).reactors(reactors)) return std::nullopt;
  return reactors;
}
