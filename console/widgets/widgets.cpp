// The console's windows, made with Qt's widgets.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "console/gui.h"
#include "console/widgets/colours.h"
#include "console/widgets/window.h"

namespace {

/// Qt keeps its sockets and locks in the session's runtime folder. Without one it would warn, and
/// fall back on a folder of a name that anyone can guess; the console makes a private one instead.
void provideRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  // Made by name with the owner's rights alone, and so never one that was there before.
  static QTemporaryDir folder(QDir::tempPath() + "/vylisp-runtime-XXXXXX");
  if (folder.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

// The application lives as long as the process: Qt does not take well to being shut down among the
// statics.
void createApplication() {
  static char name[] = "vylisp";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  new QApplication(count, arguments);
}

/// Qt aborts the process when a display does not answer, so a child tries first.
bool displayAnswers() {
  const pid_t child = fork();
  if (child == 0) {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) _exit(EXIT_FAILURE);
    });
    createApplication();
    _exit(EXIT_SUCCESS);
  }
  int status = -1;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

QColor shownFirst(const ColourOffer& offer) {
  const bool byLayer = !offer.preset.isTrueColour && offer.preset.value == OdCmColor::kByLayer;
  const OdCmColor& shown = byLayer ? offer.layer : offer.preset;
  return shown.isTrueColour ? QColor(QRgb(shown.value)) : indexColour(shown.value);
}

bool presetIsOfferedIndex(const ColourOffer& offer) {
  const int margin = offer.explicitOnly ? 1 : 0;
  return !offer.preset.isTrueColour && offer.preset.value >= OdCmColor::kByBlock + margin &&
         offer.preset.value <= OdCmColor::kByLayer - margin;
}

class QtWidgets final : public Widgets {
 public:
  bool show(const CVyMessageBox& box) override {
    constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                            QMessageBox::Question, QMessageBox::Warning,
                                            QMessageBox::Information};
    const bool asks = box.icon == CVyMessageBox::Icon::Question;
    QMessageBox window(kIcons[int(box.icon)], box.title.qt(), box.text.qt(),
                       asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                       QApplication::activeWindow(),
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setTextFormat(Qt::PlainText);
    if (box.icon == CVyMessageBox::Icon::None) QApplication::beep();
    return window.exec() == QMessageBox::Yes;
  }

  std::optional<QStringList> chooseFiles(const FileChoice& choice) override {
    const QStringList& suffixes = choice.suffixes;
    QFileDialog dialog(nullptr, choice.title, choice.proposal,
                       suffixes.isEmpty() ? "" : "*." + suffixes.join(" *."));
    dialog.setDefaultSuffix(suffixes.value(0));
    dialog.setAcceptMode(choice.isNew ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!choice.isNew) {
      dialog.setFileMode(choice.several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFiles();
  }

  QString chooseFolder(const QString& title, const QString& start) override {
    return QFileDialog::getExistingDirectory(nullptr, title, start);
  }

  /// The dialog knows only red, green and blue. So "by layer" and "by block" cannot be chosen in
  /// it, but a preset that the user leaves alone stays what it is.
  std::optional<CVyQtColorPicker::Choice> chooseColour(const ColourOffer& offer) override {
    const QColor chosen = QColorDialog::getColor(shownFirst(offer));
    if (!chosen.isValid()) return std::nullopt;
    if (presetIsOfferedIndex(offer) && chosen.rgb() == shownFirst(offer).rgb()) {
      return CVyQtColorPicker::Choice{offer.preset.value};
    }
    const int index = nearestColourIndex(chosen);
    if (offer.page == CVyQtColorPicker::Page::Index && indexColour(index).rgb() == chosen.rgb()) {
      return CVyQtColorPicker::Choice{index};
    }
    return CVyQtColorPicker::Choice{index, chosen.rgb() & RGB_MASK};
  }

  std::unique_ptr<DialogView> newDialog(const DclTile& description, DialogHandle handle,
                                        TileView::Action defaultAction,
                                        bool readsAttributes) override {
    return std::make_unique<DialogWindow>(description, handle, std::move(defaultAction),
                                          readsAttributes);
  }
};

}  // namespace

/// The widgets, once there is an application to show them; null when the display does not answer.
extern "C" Q_DECL_EXPORT Widgets* vylispWidgets(bool platformChosen) {
  if (!qApp) {
    provideRuntimeFolder();
    if (platformChosen || displayAnswers()) createApplication();
  }
  static QtWidgets widgets;
  return qApp ? &widgets : nullptr;
}
