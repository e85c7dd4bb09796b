// DCL, the language that describes dialogs.
//
//   @include "shared.dcl"
//   wide_button : button { width = 20; }       // a prototype
//   greeting : dialog {
//     label = "Hello";
//     : row { : wide_button { key = "wave"; label = "Wave"; } spacer; }
//     ok_cancel;
//   }
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <cmath>
#include <optional>
#include <variant>

enum class TileKind {
  // These hold other tiles.
  Dialog,
  Row,
  Column,
  BoxedRow,
  BoxedColumn,

  Text,
  Button,
  EditBox,
  Toggle,
  RadioButton,
  ListBox,
  PopupList,
  Slider,
  Image,
  ImageButton,
  Spacer,
};

/// A tile as a file describes it, with all that its prototype gave it. Copies share their parts.
struct DclTile {
  TileKind kind;
  bool groupsRadioButtons = false;
  QMap<QString, QString> attributes;
  QList<DclTile> children;
  int count = 1, depth = 1;  // of the tree, this tile included

  QString text(const char* name) const { return attributes.value(name); }
  bool flag(const char* name, bool otherwise = false) const {
    return attributes.contains(name) ? text(name) == "true" : otherwise;
  }
  /// Nothing unless the attribute is a finite number.
  std::optional<double> number(const char* name) const {
    bool isNumber;
    const double value = text(name).toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
  }
};

/// The dialogs and prototypes of a file, by name.
using DclFile = QMap<QString, DclTile>;

struct DclError {
  QString path;
  int line;
  QString message;
};

/// Parses a text that stands at `path`, next to the files that it includes.
std::variant<DclFile, DclError> parseDcl(const QString& text, const QString& path);

/// The text of a file: UTF-8 if it could be, and in the code page otherwise.
std::optional<QString> readDcl(const QString& path);
