// Prints the type the desktop's file-type database gives each file named on the
// command line, one a line: how a file manager will see position files.

#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase types;
  for (int i = 1; i < argc; ++i) {
    const QMimeType type = types.mimeTypeForFile(QString::fromLocal8Bit(argv[i]));
    std::printf("%s\n", type.name().toUtf8().constData());
  }
  return 0;
}
