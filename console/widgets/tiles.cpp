/*
 * Builds the widgets of a dialog from its description and gives them values that programs read and
 * set as text. Tile::make picks a class by the tile's kind, and a cluster calls it again for its
 * children, so one call yields the whole tree. Most tiles wrap a Qt control: present() lays it
 * out, and its signals become calls of report(), which passes them to the listener. The listener
 * is stored only once a tile's constructor is done, so a constructor must set off no report.
 */
#include "console/widgets/tiles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "console/widgets/colours.h"

namespace {

using enum TileKind;

constexpr double kLargestTile = 4'096;  // pixels

// Clamps before the cast, since converting a double beyond the range of int is undefined. A
// negative size becomes 0.
int boundedPixels(double pixels) { return int(std::clamp(pixels, 0.0, kLargestTile)); }

// Empty text, "1.5" and numbers too big for an int give nothing, where toInt() alone would return
// 0 as it does for "0".
std::optional<int> toInteger(const QString& text) {
  bool isInteger;
  const int value = text.toInt(&isInteger);
  return isInteger ? std::optional(value) : std::nullopt;
}

/// A dialog's contents, a row or a column. The value of a radio cluster is the key of its choice.
class ClusterTile final : public Tile {
 public:
  ClusterTile(const DclTile& description, const Listener& listener) : Tile(description) {
    const TileKind kind = description.kind;
    const bool isBoxed = kind == BoxedRow || kind == BoxedColumn;
    const bool isRow = kind == Row || kind == BoxedRow;
    QWidget* frame = isBoxed ? new QGroupBox(description.text("label")) : new QWidget;
    auto* layout = new QBoxLayout(isRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, frame);
    if (!isBoxed) layout->setContentsMargins({});
    const char* margin = isRow ? "horizontal_margin" : "vertical_margin";
    const auto hasNoMargin = [&](const DclTile& child) { return child.text(margin) == "none"; };
    // all_of holds for an empty list too, so a cluster without children is ruled out first.
    if (!description.children.isEmpty() && std::ranges::all_of(description.children, hasNoMargin)) {
      layout->setSpacing(0);
    }
    for (const DclTile& child : description.children) {
      // Room to spare goes to the spacers, so that they can push their neighbours aside.
      layout->addWidget(children_.emplace_back(make(child, listener)), child.kind == Spacer);
    }
    // The children now sit in the frame and the frame in this tile, so a child finds its cluster
    // two parents up. SwitchTile::around() relies on that.
    present(frame);
  }

  QString value() const override {
    if (description.kind == Dialog) return window()->windowTitle();
    for (const Tile* child : children_) {
      // cluster() is this tile only for radio buttons directly inside it, and only if the
      // description groups them; a toggle that is on does not count.
      if (child->cluster() == this && child->value() == "1") return child->key.qt();
    }
    return {};
  }

  bool setValue(const QString& value) override {
    if (description.kind == Dialog) {
      window()->setWindowTitle(value);
      return true;
    }
    // Only the key of a radio button directly inside is accepted. Any other value returns false
    // and leaves the choice as it was.
    const auto chosen = std::ranges::find_if(children_, [&](const Tile* child) {
      return description.groupsRadioButtons && child->description.kind == RadioButton &&
             child->key.qt() == value;
    });
    return chosen != children_.end() && (*chosen)->setValue("1");
  }

  /// Switches the radio buttons off, but for one.
  void keepOnly(const Tile* chosen) {
    // Setting "0" leaves a button unchecked, so its setValue() does not call back here and the
    // recursion ends.
    for (Tile* child : children_) {
      if (child != chosen && child->description.kind == RadioButton) child->setValue("0");
    }
  }

 private:
  std::vector<Tile*> children_;
};

class TextTile final : public Tile {
 public:
  explicit TextTile(const DclTile& description)
      : Tile(description), label_(new QLabel(description.text("label"))) {
    // By default a label guesses the format, and would render text that looks like markup.
    label_->setTextFormat(Qt::PlainText);
    present(label_);
  }

  QString value() const override { return label_->text(); }
  bool setValue(const QString& value) override {
    label_->setText(value);
    return true;
  }

 private:
  QLabel* label_;
};

class ButtonTile final : public Tile {
 public:
  explicit ButtonTile(const DclTile& description) : Tile(description) {
    auto* button = new QPushButton(description.text("label"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would press
    // whichever has the focus instead of the one marked "is_default".
    button->setAutoDefault(false);
    button->setDefault(description.flag("is_default"));
    connect(button, &QPushButton::clicked, this, [this] { report(Reason::Selected); });
    present(button);
  }
};

/// A toggle or a radio button: "1" or "0".
class SwitchTile final : public Tile {
 public:
  SwitchTile(const DclTile& description, QAbstractButton* button)
      : Tile(description), button_(button) {
    button_->setText(description.text("label"));
    // Qt would keep only siblings apart, and each button has a tile of its own for a parent.
    button_->setAutoExclusive(false);
    // clicked comes from the user and not from setChecked(), so a value set by a program is not
    // reported.
    connect(button_, &QAbstractButton::clicked, this, [this] {
      // Without Qt's exclusion a click on a radio button that is on turns it off. This turns it on
      // again, and the others off by way of keepOnly().
      if (isRadio()) setValue("1");
      report(Reason::Selected);
    });
    present(button_);
  }

  QString value() const override { return button_->isChecked() ? "1" : "0"; }
  bool setValue(const QString& value) override {
    button_->setChecked(!value.isEmpty() && value != "0");
    // Radio buttons exclude each other in every kind of cluster, even where cluster() is null
    // because the description does not group them.
    if (isRadio() && button_->isChecked() && around()) around()->keepOnly(this);
    return true;
  }
  Tile* cluster() const override {
    return isRadio() && around() && around()->description.groupsRadioButtons ? around() : nullptr;
  }

 private:
  bool isRadio() const { return description.kind == RadioButton; }
  ClusterTile* around() const {
    // Null until the tile has been placed in a frame, and where what surrounds that frame is no
    // cluster.
    return parent() ? dynamic_cast<ClusterTile*>(parent()->parent()) : nullptr;
  }

  QAbstractButton* button_;
};

class EditTile final : public Tile {
 public:
  explicit EditTile(const DclTile& description) : Tile(description), edit_(new QLineEdit) {
    // A line edit would otherwise cut its text at 32767 characters.
    edit_->setMaxLength(INT_MAX);
    applyEditWidth(edit_);
    // Enter sends returnPressed and then editingFinished. Clearing the flag before the report
    // keeps the second signal from reporting the same edit again as a lost focus.
    const auto finish = [this](Reason reason) {
      edit_->setModified(false);
      report(reason);
    };
    connect(edit_, &QLineEdit::returnPressed, this, [=] { finish(Reason::Selected); });
    connect(edit_, &QLineEdit::editingFinished, this, [=, this] {
      if (edit_->isModified()) finish(Reason::LostFocus);
    });
    present(edit_, Qt::Horizontal);
  }

  QString value() const override { return edit_->text(); }
  bool setValue(const QString& value) override {
    // setText() also clears the modified flag, so leaving the field after a program has set it
    // reports nothing.
    edit_->setText(value);
    return true;
  }

 private:
  bool selectContents() override {
    edit_->setFocus();
    edit_->selectAll();
    return true;
  }

  QLineEdit* edit_;
};

/// The value is the indexes of the selected items, with blanks between them.
class ListBoxTile final : public ListTile {
 public:
  explicit ListBoxTile(const DclTile& description) : ListTile(description), list_(new QListWidget) {
    if (description.flag("multiple_select")) list_->setSelectionMode(QListView::ExtendedSelection);
    // A list has no size of its own, so that the file's counts.
    list_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    list_->setMinimumSize(pixelsAcross("width", 20), pixelsDown("height", 8));
    appendListed();
    // Unlike clicked or activated, this signal also follows from setValue(). The tile reports both
    // alike, and the listener must tell them apart. The items of the description are added before
    // the connection, so they report nothing.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { report(Reason::Selected); });
    connect(list_, &QListView::doubleClicked, this, [this] { report(Reason::DoubleClicked); });
    present(list_, Qt::Vertical);
  }

  QString value() const override {
    QStringList selected;
    for (int i = 0; i < count(); ++i) {
      if (list_->item(i)->isSelected()) selected << QString::number(i);
    }
    return selected.join(' ');
  }

  bool setValue(const QString& value) override {
    // All items are looked up before the selection changes, so a bad index leaves the old
    // selection in place. Text that is no integer becomes -1, for which item() returns null. An
    // empty value selects nothing.
    std::vector<QListWidgetItem*> items;
    for (const QString& index : value.split(' ', Qt::SkipEmptyParts)) {
      if (!items.emplace_back(list_->item(toInteger(index).value_or(-1)))) return false;
    }
    if (items.size() > 1 && !description.flag("multiple_select")) return false;
    list_->clearSelection();
    // Select adds to the selection, so "0 3" ends with both selected and item 3 current.
    for (QListWidgetItem* item : items) list_->setCurrentItem(item, QItemSelectionModel::Select);
    return true;
  }

  int count() const override { return list_->count(); }
  QString item(int index) const override { return list_->item(index)->text(); }
  void replace(int index, const QString& text) override { list_->item(index)->setText(text); }
  void append(const QString& text) override { list_->addItem(text); }
  void clear() override { list_->clear(); }

 private:
  QListWidget* list_;
};

class PopupTile final : public ListTile {
 public:
  explicit PopupTile(const DclTile& description) : ListTile(description), popup_(new QComboBox) {
    applyEditWidth(popup_);
    appendListed();
    // activated comes only from the user's choice, even when it is the same item again.
    connect(popup_, &QComboBox::activated, this, [this] { report(Reason::Selected); });
    present(popup_, Qt::Horizontal);
  }

  QString value() const override {
    return popup_->currentIndex() < 0 ? QString() : QString::number(popup_->currentIndex());
  }

  bool setValue(const QString& value) override {
    // An empty value gives -1, which deselects. "abc" gives -1 too, but is refused because the
    // text is not empty.
    const int index = toInteger(value).value_or(-1);
    if (!value.isEmpty() && (index < 0 || index >= count())) return false;
    popup_->setCurrentIndex(index);
    return true;
  }

  int count() const override { return popup_->count(); }
  QString item(int index) const override { return popup_->itemText(index); }
  void replace(int index, const QString& text) override { popup_->setItemText(index, text); }
  void append(const QString& text) override { popup_->addItem(text); }
  void clear() override { popup_->clear(); }

 private:
  QComboBox* popup_;
};

Tile* makeBare(const DclTile& description, const Tile::Listener& listener) {
  switch (description.kind) {
    case Text: return new TextTile(description);
    case Button: return new ButtonTile(description);
    case EditBox: return new EditTile(description);
    case Toggle: return new SwitchTile(description, new QCheckBox);
    case RadioButton: return new SwitchTile(description, new QRadioButton);
    case ListBox: return new ListBoxTile(description);
    case PopupList: return new PopupTile(description);
    case Slider: return new SliderTile(description);
    case Image:
    case ImageButton: return new ImageTile(description);
    case Spacer: return new Tile(description);
    // The dialog itself, and rows and columns of all sorts. Their constructor makes the children,
    // so it needs the listener at once.
    default: return new ClusterTile(description, listener);
  }
}

}  // namespace

// The tile returned has no parent, and belongs to the caller until a layout takes it in. Tiles
// inside a cluster get their listener before the cluster does.
Tile* Tile::make(const DclTile& description, const Listener& listener) {
  Tile* tile = makeBare(description, listener);
  tile->listener_ = listener;
  return tile;
}

Tile::Tile(DclTile described) : TileView(std::move(described)) {
  setObjectName(key.qt());
  setEnabled(description.flag("is_enabled", true));
}

// The widgets inside go last, and may send signals as they do.
Tile::~Tile() {
  // ~QWidget deletes the control after the derived part and the listener are gone, so a signal
  // sent then would reach a tile half destroyed.
  for (QObject* child : children()) child->disconnect(this);
}

// The size that the file asks for is the least: a tile never cuts off what it shows.
QSize Tile::sizeHint() const {
  // A missing attribute counts as 0, and then the layout's own size stands.
  return QWidget::sizeHint().expandedTo({pixelsAcross("width"), pixelsDown("height")});
}

// The modes are numbered from 0 in the order of the enum. Selecting contents and flipping the
// highlight return false for tiles that do not override them.
bool Tile::setMode(int mode) {
  enum { Enable, Disable, Focus, SelectContents, FlipHighlight };
  switch (mode) {
    case Enable:
    case Disable: setEnabled(mode == Enable); return true;
    case Focus: setFocus(); return true;
    case SelectContents: return selectContents();
    case FlipHighlight: return flipHighlight();
    default: return false;
  }
}

// Without an orientation there is no caption, even if the description has a label, as buttons and
// boxed clusters show that label themselves.
void Tile::present(QWidget* control, std::optional<Qt::Orientation> label) {
  auto* layout = new QBoxLayout(
      label == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  layout->setContentsMargins({});
  if (label && !description.text("label").isEmpty()) {
    auto* caption = new QLabel(description.text("label"));
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(control);
    layout->addWidget(caption);
  }
  // Adding the control makes this tile its parent, which will delete it. Under a vertical label
  // the control gets the stretch, and so the room to spare.
  layout->addWidget(control, label == Qt::Vertical);
  // Focus given to the tile, as setMode() does, goes on to the control.
  setFocusProxy(control);
}

void Tile::applyEditWidth(QWidget* control) const {
  // "edit_width" counts characters, so the height of a line is added as room for the frame around
  // them. Without the attribute the width is 0 and the control keeps its own.
  const int width = pixelsAcross("edit_width"), frame = fontMetrics().height();
  if (width > 0) control->setFixedWidth(width + frame);
}

// With digits 8 pixels wide, a width of 20 gives 160.
int Tile::pixelsAcross(const char* attribute, double otherwise) const {
  return boundedPixels(description.number(attribute).value_or(otherwise) *
                       fontMetrics().horizontalAdvance(u'0'));
}

int Tile::pixelsDown(const char* attribute, double otherwise) const {
  return boundedPixels(description.number(attribute).value_or(otherwise) * fontMetrics().height());
}

void ListTile::appendListed() {
  // Splitting empty text would yield one empty string, and so a blank item. append() is virtual
  // and undefined in ListTile, so this must be called from the constructor of the class that
  // defines it.
  if (description.text("list").isEmpty()) return;
  for (const QString& line : description.text("list").split('\n')) append(line);
}

SliderTile::SliderTile(const DclTile& description)
    : Tile(description), slider_(new QSlider(Qt::Horizontal)) {
  const int least = toInteger(description.text("min_value")).value_or(0);
  const int greatest = toInteger(description.text("max_value")).value_or(10'000);
  // Qt wants the lesser bound first. With "min_value" 100 and "max_value" 0 the range is 0 to 100,
  // the slider starts at 100, and the inverted appearance puts 100 on the left.
  slider_->setRange(std::min(least, greatest), std::max(least, greatest));
  slider_->setValue(least);
  slider_->setInvertedAppearance(least > greatest);
  // As a double, because the difference of two ints may overflow.
  const double range = std::abs(double(greatest) - least);
  // The default range of 10000 gives steps of 100 and 1000. A range of 50 would give 0, so 1 is
  // the least.
  slider_->setSingleStep(std::max(1, int(range / 100)));
  slider_->setPageStep(std::max(1, int(range / 10)));
  // Connected after the range and value are set, which would otherwise report. A drag reports
  // Dragged at each change and Selected on release.
  connect(slider_, &QSlider::valueChanged, this,
          [this] { report(slider_->isSliderDown() ? Reason::Dragged : Reason::Selected); });
  connect(slider_, &QSlider::sliderReleased, this, [this] { report(Reason::Selected); });
  present(slider_, Qt::Horizontal);
}

QString SliderTile::value() const { return QString::number(slider_->value()); }

bool SliderTile::setValue(const QString& value) {
  const std::optional<int> position = toInteger(value);
  // A position outside the range is moved to its nearest end by the slider, and still counts as
  // set.
  if (position) slider_->setValue(*position);
  return position.has_value();
}

SliderValues SliderTile::values() const {
  return {slider_->value(), slider_->minimum(), slider_->maximum(), slider_->singleStep(),
          slider_->pageStep()};
}

bool SliderTile::setValues(const SliderValues& values) {
  const auto [position, least, greatest, smallStep, bigStep] = values;
  // Checked before anything changes, so refused values leave the slider as it was.
  if (least > greatest || smallStep < 1 || bigStep < 1) return false;
  // The range comes before the position, which the slider would otherwise fit into the old range.
  slider_->setRange(least, greatest);
  slider_->setSingleStep(smallStep);
  slider_->setPageStep(bigStep);
  slider_->setValue(position);
  return true;
}

ImageTile::ImageTile(const DclTile& description)
    : Tile(description),
      canvas_(std::max(1, pixelsAcross("width", 10)), std::max(1, pixelsDown("height", 4)),
              QImage::Format_RGB32) {
  canvas_.fill(Qt::black);
  setFixedSize(canvas_.size());
}

QColor ImageTile::colourOf(int number) const {
  enum { GraphicsBackground = -2, DialogBackground = -15, DialogText = -16, DialogLine = -18 };
  switch (number) {
    case GraphicsBackground: return Qt::black;
    case DialogBackground: return palette().color(QPalette::Window);
    case DialogText: return palette().color(QPalette::WindowText);
    case DialogLine: return palette().color(QPalette::Mid);
    default: return indexColour(number);
  }
}

// Drawing goes through reals, in which no sum of two coordinates overflows.

void ImageTile::fill(const ImageCoordinates& area, int colour) {
  // The area is x, y, width and height. On a canvas 80 pixels wide, one from x = 70 with width 50
  // is cut to 10.
  const QRectF visible = QRectF(area[0], area[1], area[2], area[3]) & QRectF(canvas_.rect());
  QPainter(&canvas_).fillRect(visible, colourOf(colour));
  update();
}

void ImageTile::drawVector(const ImageCoordinates& ends, int colour) {
  QPainter painter(&canvas_);
  painter.setPen(colourOf(colour));
  // Here the four numbers are two end points, not a point and a size.
  painter.drawLine(QLineF(ends[0], ends[1], ends[2], ends[3]));
  update();
}

bool ImageTile::drawPicture(const ImageCoordinates& area, const QString& path) {
  const QImage picture(path);
  if (picture.isNull()) return false;
  // Scales the picture to the area. An unreadable file has returned before this, leaving the
  // canvas untouched.
  QPainter(&canvas_).drawImage(QRectF(area[0], area[1], area[2], area[3]), picture);
  update();
  return true;
}

bool ImageTile::flipHighlight() {
  highlighted_ = !highlighted_;
  update();
  return true;
}

void ImageTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_);
  if (!highlighted_) return;
  // The highlight is painted over the canvas and not into it, so flipping it back needs no
  // redrawing. The pen is centred on the edge, so about half its width shows.
  painter.setPen(QPen(palette().highlight(), 6));
  painter.drawRect(rect());
}

void ImageTile::mousePressEvent(QMouseEvent* event) {
  // Reports on the press, not the release, at a place counted from the tile's corner. Plain images
  // stay silent.
  if (description.kind == ImageButton) report(Reason::Selected, event->pos());
}

void ImageTile::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press, so a double click reports Selected first and then
  // DoubleClicked.
  if (description.kind == ImageButton) report(Reason::DoubleClicked, event->pos());
}
