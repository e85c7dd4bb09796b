#pragma once

#include <QVariant>
#include <functional>

/// The folder of the editor's extensions, and in it that of the one for this product. Each is
/// empty when there is none.
QString editorExtensionsFolder();
QString FindEditorExtensionDir();

/// This host's entry in the file from which the editor's extension learns of running hosts. All of
/// them write to it; a file that is missing or damaged is left as it is.
class Registration {
 public:
  explicit Registration(const QString& extensionDir);

  void RegisterDebugServer(int port) const;
  /// May be called on any thread.
  void UpdateDebugServerField(const QString& key, const QString& value) const;
  void updateTitle() const;
  void UnregisterDebugServer() const;

 private:
  void changeEntries(const std::function<void(QVariantList&)>& change) const;

  QString path_;  // empty without an extension
};
