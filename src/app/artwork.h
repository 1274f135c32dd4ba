// Provisional: replaced by the artwork of the project.
#pragma once
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
namespace artwork {
QPixmap bitmap(const QString& name);
QPixmap listIcon(int index);
QImage landscapePicture();
QImage portraitPicture();
QImage passwordPicture();
QImage aboutPicture();
QIcon programIcon();
} // namespace artwork
