#include "console/api/commands.h"

#include <QLocale>

#include "console/document.h"
#include "host/api_buffers.h"

namespace {

QString exactly(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

/// A value as a user would type it. Empty for what cannot be typed.
std::optional<Token> tokenOf(const gxa_resbufW& buffer) {
  const auto& value = buffer.value;
  const auto planar = [&] { return exactly(value.point[0]) + ',' + exactly(value.point[1]); };
  switch (buffer.type) {
    case GXA_TEXT: return CVyString(textOf(buffer));
    case GXA_SHORT: return CVyString(QString::number(value.int16));
    case GXA_LONG: return CVyString(QString::number(value.int32));
    case GXA_REAL: return CVyString(exactly(value.real));
    case GXA_POINT_2D: return CVyString(planar());
    case GXA_POINT_3D: return CVyString(planar() + ',' + exactly(value.point[2]));
    case GXA_ENTITY: return PassedEntity{{std::to_array(value.name)}};
    case GXA_SELECTION: return SelectionName{std::to_array(value.name)};
    case GXA_NIL:
    case GXA_CANCELLED: return CVyString(u"^C");
    default: return std::nullopt;
  }
}

Point pointOf(const gxa_resbufW& buffer) {
  const auto& [x, y, z] = buffer.value.point;
  return {x, y, buffer.type == GXA_POINT_2D ? 0 : z};
}

/// Whether a list is an entity with the point where it was picked.
bool isPick(const gxa_resbufW* buffer) {
  for (const int type : {GXA_LIST_BEGIN, GXA_ENTITY, GXA_POINT_3D, GXA_LIST_END}) {
    if (!buffer || (buffer->type == GXA_POINT_2D ? GXA_POINT_3D : int(buffer->type)) != type) {
      return false;
    }
    buffer = buffer->next;
  }
  return true;
}

}  // namespace

HostCode ConsoleCommands::Command(const gxa_resbufW* buffers) {
  if (!buffers) {
    document_.commands().cancel();
    return HostCode::Cancelled;
  }
  CommandProcessor::Tokens tokens;
  for (const gxa_resbufW* buffer = buffers; buffer; buffer = buffer->next) {
    const bool picked = isPick(buffer);
    std::optional<Token> token = tokenOf(picked ? *buffer->next : *buffer);
    if (!token) return document_.fail(HostError::InvalidArgument);
    if (picked) get<PassedEntity>(*token).point = pointOf(*buffer->next->next);
    tokens.push_back(*token);
    while (picked && buffer->type != GXA_LIST_END) buffer = buffer->next;
  }
  return document_.commands().run(std::move(tokens), CommandProcessor::Source::Program);
}

HostCode ConsoleCommands::GetCName(const CVyString& name, CVyString& otherName) {
  otherName = document_.commands().otherName(name);
  return otherName.empty() ? document_.fail(HostError::InvalidName) : HostCode::Ok;
}
