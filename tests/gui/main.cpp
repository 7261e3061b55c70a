// The gui tests: a QApplication around GoogleTest, on the offscreen platform unless the
// environment names another.

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler DefaultHandler = nullptr;

// The offscreen platform says for every window that it cannot pass a fixed size on or
// raise it; nothing else is dropped.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text == QLatin1String("This plugin does not support propagateSizeHints()") ||
      text == QLatin1String("This plugin does not support raise()")) {
    return;
  }
  DefaultHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  DefaultHandler = qInstallMessageHandler(FilterMessages);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
