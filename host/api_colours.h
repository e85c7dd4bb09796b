#pragma once

#include <memory>
#include <optional>

#include "host/codes.h"

/// A colour: by its index, or as red, green and blue.
class OdCmColor {
 public:
  static constexpr int kByBlock = 0, kForeground = 7, kByLayer = 256;

  static OdCmColor fromIndex(int index) { return {index, false}; }
  /// Red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
  static OdCmColor fromRgb(std::uint32_t packed) { return {int(packed & 0xFFFFFF), true}; }

  int value = kForeground;
  bool isTrueColour = false;
};

/// The host's dialog for choosing a colour of any kind.
class CVyQtColorPicker {
 public:
  enum class Page { Index = 0, TrueColour = 1 };

  /// Every colour has an index, if only the nearest.
  struct Choice {
    int index;
    std::optional<int> trueColour;
    CVyString bookName;  // "book$colour", or empty
  };

  virtual ~CVyQtColorPicker() = default;

  virtual void setColor(OdCmColor colour) = 0;
  /// What "by layer" looks like.
  virtual void setLayerColor(OdCmColor colour) = 0;
  virtual void setWriteForeground(bool write) = 0;
  virtual HostCode switchToColorBook(const CVyString& book, const CVyString& name) = 0;
  virtual std::optional<OdCmColor> findBookColor(const CVyString& book, const CVyString& name) = 0;

  /// Runs the dialog. True when the user accepts.
  virtual bool exec() = 0;
  virtual Choice getColorValues() = 0;
};

/// Asking the user for a colour. With `explicitOnly`, "by layer" and "by block" are not offered.
class CVyColourAPI {
 public:
  /// The index goes in as the preset and comes out as the choice.
  virtual HostCode ColorDialog(bool explicitOnly, int& index) = 0;
  /// A picker above the host's main window, preset with black.
  virtual std::unique_ptr<CVyQtColorPicker> NewColorPicker(bool explicitOnly,
                                                           CVyQtColorPicker::Page page) = 0;

 protected:
  ~CVyColourAPI() = default;
};
