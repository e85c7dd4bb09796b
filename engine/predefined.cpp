// The symbols that have a value in every new engine.

#include <numbers>

#include "engine/owners.h"

namespace {

constexpr tagVARINFO integer(const char16_t* name, int value) {
  return {name, Node_Type::INT, double(value)};
}

/// A keyword is a text that is also the name of its symbol.
constexpr tagVARINFO keyword(const char16_t* text) { return {nullptr, Node_Type::STR, 0, text}; }

constexpr tagVARINFO kPredefined[] = {
    {u"PI", Node_Type::REAL, std::numbers::pi},
    {u"T", Node_Type::BOOL, 1},
    {u"nil", Node_Type::BOOL, 0},
    {u":VLAX-FALSE", Node_Type::VARIANTBOOL, 0},
    {u":VLAX-NULL", Node_Type::VARIANTNULL},
    {u":VLAX-TRUE", Node_Type::VARIANTBOOL, -1},

    integer(u"VLAX-VBABORT", 3),
    integer(u"VLAX-VBABORTRETRYIGNORE", 2),
    integer(u"VLAX-VBAPPLICATIONMODAL", 0),
    integer(u"VLAX-VBARCHIVE", 32),
    integer(u"VLAX-VBARRAY", 8192),
    integer(u"VLAX-VBBOOLEAN", 11),
    integer(u"VLAX-VBCANCEL", 2),
    integer(u"VLAX-VBCRITICAL", 16),
    integer(u"VLAX-VBCURRENCY", 6),
    integer(u"VLAX-VBDATAOBJECT", 13),
    integer(u"VLAX-VBDATE", 7),
    integer(u"VLAX-VBDEFAULTBUTTON1", 0),
    integer(u"VLAX-VBDEFAULTBUTTON2", 256),
    integer(u"VLAX-VBDEFAULTBUTTON3", 512),
    integer(u"VLAX-VBDIRECTORY", 16),
    integer(u"VLAX-VBDOUBLE", 5),
    integer(u"VLAX-VBEMPTY", 0),
    integer(u"VLAX-VBERROR", 10),
    integer(u"VLAX-VBEXCLAMATION", 48),
    integer(u"VLAX-VBHIDDEN", 2),
    integer(u"VLAX-VBHIRAGANA", 32),
    integer(u"VLAX-VBIGNORE", 5),
    integer(u"VLAX-VBINFORMATION", 64),
    integer(u"VLAX-VBINTEGER", 2),
    integer(u"VLAX-VBKATAKANA", 16),
    integer(u"VLAX-VBLONG", 3),
    integer(u"VLAX-VBLOWERCASE", 2),
    integer(u"VLAX-VBNARROW", 8),
    integer(u"VLAX-VBNO", 7),
    integer(u"VLAX-VBNORMAL", 0),
    integer(u"VLAX-VBNULL", 1),
    integer(u"VLAX-VBOBJECT", 9),
    integer(u"VLAX-VBOK", 1),
    integer(u"VLAX-VBOKCANCEL", 1),
    integer(u"VLAX-VBOKONLY", 0),
    integer(u"VLAX-VBPROPERCASE", 3),
    integer(u"VLAX-VBQUESTION", 32),
    integer(u"VLAX-VBREADONLY", 1),
    integer(u"VLAX-VBRETRY", 4),
    integer(u"VLAX-VBRETRYCANCEL", 5),
    integer(u"VLAX-VBSINGLE", 4),
    integer(u"VLAX-VBSTRING", 8),
    integer(u"VLAX-VBSYSTEM", 4),
    integer(u"VLAX-VBSYSTEMMODAL", 4096),
    integer(u"VLAX-VBUPPERCASE", 1),
    integer(u"VLAX-VBVARIANT", 12),
    integer(u"VLAX-VBVOLUME", 8),
    integer(u"VLAX-VBWIDE", 4),
    integer(u"VLAX-VBYES", 6),
    integer(u"VLAX-VBYESNO", 4),
    integer(u"VLAX-VBYESNOCANCEL", 3),

    keyword(u":tlb-filename"),
    keyword(u":methods-prefix"),
    keyword(u":properties-prefix"),
    keyword(u":constants-prefix"),

#define REACTOR_TYPE(name, id, text) keyword(u##text),
#define REACTOR_EVENT(name, id, text, ...) keyword(u##text),
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
};
static_assert(std::size(kPredefined) == 182);

LispStatus makeValue(CVyLISPImpl& engine, tagnode** out, const tagVARINFO& record) {
  switch (record.type) {
    case Node_Type::INT: return engine.LISV_newNodeIntF(out, int(record.number));
    case Node_Type::REAL: return engine.LISV_newNodeDoublF(out, record.number);
    case Node_Type::STR: return engine.LISV_newNodeWString(out, record.text);
    case Node_Type::BOOL: return engine.LISV_newNodeBoolF(out, record.number != 0);
    case Node_Type::VARIANTBOOL: return engine.LISV_newNodeVariantBool(out, short(record.number));
    case Node_Type::VARIANTNULL: return engine.LISV_newNodeVariantNull(out);
    default: return LispStatus::InvalidVariable;
  }
}

}  // namespace

constinit const std::span<const tagVARINFO> CLispImpl::varTable = kPredefined;

LispStatus CVyLISPImpl::LISF_ErzIntVAR(std::span<const tagVARINFO> table) {
  std::vector<CVyString> keywordNames;
  keywordNames.reserve(table.size());  // so that the views of them below stay valid
  std::vector<WideView> names;
  for (const tagVARINFO& record : table) {
    names.push_back(record.name ? WideView(record.name)
                                : WideView(keywordNames.emplace_back(upperCased(record.text))));
  }
  return defineSymbols(
      names, [&](std::size_t i, tagnode** value) { return makeValue(*this, value, table[i]); });
}
