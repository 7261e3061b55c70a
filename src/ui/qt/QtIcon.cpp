#include "ui/qt/QtIcon.h"

#include "program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace qtui {

QIcon ProgramIcon() {
  QSvgRenderer renderer(QByteArray::fromRawData(ProgramIconSvg, sizeof ProgramIconSvg - 1));
  if (!renderer.isValid()) {
    return {};
  }
  QIcon icon;
  // Each size drawn from the outline itself, so that a dense screen or a large task bar
  // gets sharp dots rather than a stretched small picture.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace qtui
