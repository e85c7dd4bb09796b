// LISP data: values that programs keep under keys in the dictionaries of a drawing.
//
// An entry holds the value as text, much as it would be typed. Reals are the exception: they are
// kept whole in the entry's array, and the text has a marker with their index in their place.

#include <charconv>
#include <cmath>

#include "activex/bridge.h"
#include "engine/number_syntax.h"
#include "engine/text_conversion.h"
#include "platform/os/stack.h"
#include "platform/sdk/vl_object.h"

namespace {

constexpr WideView kRealMarker = u"&VLO-R . ";

struct StoredValue {
  std::string data;
  std::vector<OdValue> reals;
};

// ---- The notation

class Writer {
 public:
  LispStatus write(const tagnode* value) {
    // write and writeList call each other once per level of nesting, so the stack is checked at
    // every value.
    if (stackIsLow()) return LispStatus::TooDeep;
    if (text_.size() > kMaxTextLength) return LispStatus::StringTooLong;
    if (isNil(value)) {
      text_ += u"nil";
    } else if (value->type == Node_Type::BOOL) {
      text_ += text_.empty() ? u"T" : u"t";  // in a list, "T" is the symbol
    } else if (isInt(value)) {
      text_ += CVyString(QString::number(integer(value)));
    } else if (isReal(value) && std::isfinite(number(value))) {
      // The marker gets the index that the real is about to have in reals_. The list (1.5 2) gives
      // the text ( &VLO-R . 0 2) with 1.5 in reals_. NaN and the infinities miss this branch and
      // are refused.
      text_.append(kRealMarker) += CVyString(QString::number(reals_.size()));
      reals_.emplace_back(number(value));
    } else if (isString(value)) {
      writeString(text(value));
    } else if (isSymbol(value) && !text_.empty()) {
      // Taken only inside a list, where the text already holds a parenthesis. A bare symbol is
      // refused.
      text_ += symbolName(value->car);
    } else if (CVyLISPImpl::LIIS_isListe(value)) {
      return writeList(value);
    } else {
      return LispStatus::InvalidParameter;
    }
    return LispStatus::Ok;
  }

  StoredValue finish() { return {WideToCodePage(text_), std::move(reals_)}; }

 private:
  LispStatus writeList(const tagnode* list) {
    text_ += u'(';
    for (const tagnode* element : elements(list)) {
      if (isDotted(list) && element != list->car) text_ += u" . ";
      // Strings and non-empty lists mark their own ends and get no space before them: (1 "a" 2)
      // becomes ( 1"a" 2). In a dotted pair the dot already separates, but an integer still gets
      // its space, so (1 . 2) becomes ( 1 .  2).
      const bool delimitsItself = isString(element) || firstElement(element);
      if (isDotted(list) ? isInt(element) : !delimitsItself) text_ += u' ';
      VY_TRY(write(element));
    }
    text_ += u')';
    return LispStatus::Ok;
  }

  void writeString(WideView string) {
    text_ += u'"';
    for (const char16_t c : string) {
      if (c < u' ') {
        // A line feed becomes \012 and a tab \011, with three octal digits whatever character
        // follows.
        text_ += CVyString(QString::asprintf("\\%03o", c));
      } else {
        if (c == u'"' || c == u'\\') text_ += u'\\';
        text_ += c;
      }
    }
    text_ += u'"';
  }

  CVyString text_;
  std::vector<OdValue> reals_;
};

/// The digits that read back as exactly this real, and not as an integer.
CVyString exactText(double value) {
  // Without a precision, to_chars gives the shortest digits that read back the same, at most 24
  // characters for a double in this form. The exponent keeps whole numbers real: 2.0 is 2e+00. No
  // terminator is written, hence the explicit length below.
  char digits[32];
  char* end = std::to_chars(digits, std::end(digits), value, std::chars_format::scientific).ptr;
  return QString::fromLatin1(digits, end - digits);
}

/// Takes a marker off the front of a text, if it stands for one of the values.
const double* takeReal(WideView& text, const std::vector<OdValue>& values) {
  if (!text.starts_with(kRealMarker)) return nullptr;
  // text moves on only when the index names a double in values. Otherwise it stays untouched, and
  // the caller copies the marker as ordinary characters.
  WideView rest = text.substr(kRealMarker.size());
  const int index = takeInteger(rest).value_or(-1);
  if (index < 0 || index >= std::ssize(values)) return nullptr;
  const double* real = std::get_if<double>(&values[index]);
  if (real) text = rest;
  return real;
}

/// The text with its reals in place. Inside a string a marker is text like any other.
CVyString get_string_from_VLO_object(const StoredValue& stored) {
  const CVyString data = CodePageToWide(stored.data);
  CVyString text;
  bool inString = false;
  for (WideView rest = data; !rest.empty();) {
    if (const double* real = inString ? nullptr : takeReal(rest, stored.reals)) {
      // The space keeps the number apart from whatever follows the index. With 1.5 stored, (
      // &VLO-R . 0 2) becomes ( 1.5e+00  2).
      text += exactText(*real) + u' ';
      continue;
    }
    // Inside a string a backslash is taken together with the character after it. An escaped quote
    // is then two characters long, does not equal a single quote and leaves inString as it is.
    const WideView next = rest.substr(0, inString && rest[0] == u'\\' ? 2 : 1);
    inString ^= next == u"\"";
    text += next;
    rest.remove_prefix(next.size());
  }
  return text;
}

LispStatus readValue(tagnode** out, CVyLISPImpl& engine, const StoredValue& stored) {
  // Writer puts the truth value outside a list as a bare T and refuses a bare symbol, so this text
  // has one meaning and needs no reader.
  if (stored.data == "T") return answer(out, engine, true);
  return engine.readFromText(out, get_string_from_VLO_object(stored), tagEnvironment::Kind::Stored);
}

LispStatus readEntry(tagnode** out, CVyLISPImpl& engine, const OdVLObject& entry) {
  return readValue(out, engine, {entry.getData(), entry.getValues()});
}

/// Refuses a value that would not come back as it is, such as a symbol that cannot be typed.
LispStatus writeValue(const tagnode* value, CVyLISPImpl& engine, StoredValue& stored) {
  Writer writer;
  VY_TRY(writer.write(value));
  stored = writer.finish();
  Chain copy(engine);
  bool same = false;
  // Reading back also catches characters that the code page cannot hold. Memory running out says
  // nothing about the value and is passed on; any other read error leaves same false and ends as
  // InvalidParameter.
  const LispStatus read = readValue(copy.out(), engine, stored);
  if (read == LispStatus::NoMemory) return read;
  if (read == LispStatus::Ok) VY_TRY(engine.LIIS_isEqual(value, copy, same));
  return same ? LispStatus::Ok : LispStatus::InvalidParameter;
}

LispStatus IsLdataValue(const tagnode* value, bool& passes) {
  if (stackIsLow()) return LispStatus::TooDeep;
  if (isListCell(value)) VY_TRY(CVyLISPImpl::checkUserBreak());
  using enum Node_Type;
  passes = isListCell(value) ? CVyLISPImpl::LIIS_isListe(value)
                             : isType(value, INT, REAL, STR_SHORT, STR, BOOL, ENAME, ULONG, VAR,
                                      VLA_OBJECT, VARIANT, SAFEARRAY, VARIANTBOOL);
  // Only lists have elements to recurse into. All levels share passes, so the first element that
  // is refused stops the walk everywhere.
  for (const tagnode* element = firstElement(value); element && passes; element = element->cdr) {
    VY_TRY(IsLdataValue(element, passes));
  }
  return LispStatus::Ok;
}

// ---- Where the data lives

/// A dictionary below the named objects, or the extension dictionary of an object.
class Place {
 public:
  LispStatus select(const tagnode* cell, CVyLISPImpl& engine) {
    if (!cell) return LispStatus::MissingParameter;
    if (isString(cell)) {
      CVyDatabase* database = api(engine).GetDatabase();
      if (!database) return LispStatus::NoDatabase;
      parent_ = &database->namedObjects();
      // A view into the argument's text, so a Place must not outlive the cell it was selected
      // from.
      name_ = text(cell);
    } else {
      EntityName entity;
      VY_TRY(GetENameFromNode(cell, entity));
      // If the object cannot be opened, both pointers stay null, and find and provide then answer
      // null.
      object_ = CVyAPI::GetObjectId(entity).openObject();
    }
    return LispStatus::Ok;
  }

  /// The same, for a place that is followed by a key.
  LispStatus selectKeyed(const tagnode* cell, CVyLISPImpl& engine) {
    if (!cell || !cell->cdr) return LispStatus::MissingParameter;
    return isString(cell->cdr) ? select(cell, engine) : LispStatus::InvalidParameter;
  }

  /// Null when there is none yet.
  OdDbDictionary* find() const {
    if (object_) return object_->extensionDictionary();
    // provide relies on subdictionary to make a missing dictionary, so getAt is asked first: a
    // lookup must not add to the drawing.
    return parent_ && parent_->getAt(name_) ? &parent_->subdictionary(name_) : nullptr;
  }

  /// Null when there can be none.
  OdDbDictionary* provide() const {
    if (object_) return &object_->createExtensionDictionary();
    return parent_ && isValidSymbolName(name_) ? &parent_->subdictionary(name_) : nullptr;
  }

 private:
  OdDbObject* object_ = nullptr;
  OdDbDictionary* parent_ = nullptr;
  WideView name_;
};

// Turns an exception of the drawing database into a LISP status for the builtins that catch it.
// The text is kept in lastComError but not printed.
LispStatus refusal(CVyLISPImpl& engine, const OdError& error) {
  engine.lastComError = CVyLISPImpl::tr("Error: %1.").arg(error.description().qt());
  return LispStatus::ComError;
}

}  // namespace

LispStatus CLispImpl::f_vlax_ldata_put(tagnode** result, tagnode* args, CVyLISPImpl* engine) try {
  const auto [source, key, value, surplus] = unpack<4>(args);
  if (!value) return LispStatus::MissingParameter;
  if (surplus) return LispStatus::TooManyParameters;
  Place place;
  VY_TRY(place.selectKeyed(source, *engine));
  StoredValue stored;
  // Done before provide, so a value that is refused does not leave a new, empty dictionary in the
  // drawing.
  VY_TRY(writeValue(value, *engine, stored));

  OdDbDictionary* dictionary = place.provide();
  if (!dictionary) return LispStatus::InvalidParameter;
  OdVLObject entry = OdVLObject::create(dictionary->database());
  entry.set(stored.data, stored.reals);
  dictionary->setAt(text(key), entry.object());
  return answer(result, *engine, value);
} catch (const OdError& error) {
  return refusal(*engine, error);
}

LispStatus CLispImpl::f_vlax_ldata_get(tagnode** result, tagnode* args, CVyLISPImpl* engine) try {
  const auto [source, key, fallback] = unpack<3>(args);
  Place place;
  VY_TRY(place.selectKeyed(source, *engine));
  const OdDbDictionary* dictionary = place.find();
  if (!dictionary) return answerNil(result, *engine);
  const std::optional<OdVLObject> entry = OdVLObject::cast(dictionary->getAt(text(key)));
  return entry ? readEntry(result, *engine, *entry) : answer(result, *engine, fallback);
} catch (const OdError& error) {
  return refusal(*engine, error);
}

LispStatus CLispImpl::f_vlax_ldata_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) try {
  Place place;
  VY_TRY(place.select(args, *engine));
  const OdDbDictionary* dictionary = place.find();
  if (!dictionary) return answerNil(result, *engine);

  ListBuilder pairs(*engine);
  Chain value(*engine), pair(*engine);
  for (const auto& [key, object] : dictionary->entries()) {
    const std::optional<OdVLObject> entry = OdVLObject::cast(object);
    // Entries of another kind, and those that cannot be read, are left out and do not fail the
    // whole list.
    if (!entry || readEntry(value.out(), *engine, *entry) != LispStatus::Ok) continue;
    const bool isList = engine->LIIS_isListe(value);
    ListBuilder parts(*engine);
    VY_TRY(answer(parts.next(), *engine, key));
    VY_TRY(parts.appendCopies(isList ? elements(value) : chain(value)));
    // The key goes in front of the value as cons would put it. Under "k", 5 gives ("k" . 5), (1 2)
    // gives ("k" 1 2) and (1 . 2) gives ("k" 1 . 2).
    VY_TRY(isList && !isDotted(value) ? parts.finish(pair.out()) : parts.finishDotted(pair.out()));
    // Prepending turns the order of the dictionary around.
    VY_TRY(pairs.prependCopy(pair));
  }
  return pairs.finish(result);
} catch (const OdError& error) {
  return refusal(*engine, error);
}

LispStatus CLispImpl::f_vlax_ldata_delete(tagnode** result, tagnode* args,
                                          CVyLISPImpl* engine) try {
  Place place;
  VY_TRY(place.selectKeyed(args, *engine));
  // find rather than provide, so deleting from a place without data makes no dictionary and
  // answers nil.
  OdDbDictionary* dictionary = place.find();
  OdDbObject* removed = dictionary ? dictionary->remove(text(args->cdr)) : nullptr;
  if (removed) removed->erase();
  return answer(result, *engine, removed != nullptr);
} catch (const OdError& error) {
  return refusal(*engine, error);
}

LispStatus CLispImpl::f_vlax_ldata_test(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!args) return LispStatus::MissingParameter;
  if (args->cdr) return LispStatus::TooManyParameters;
  bool passes;
  VY_TRY(IsLdataValue(args, passes));
  return answer(result, *engine, passes);
}
