// A photo file of any bytes through the program's own loading and scaling: it is read as a
// picture or refused, and a box then draws it (or its blank picture) scaled inside itself.

#include "fuzz/fuzzsupport.h"
#include "kit/photobox.h"
#include "kit/photos.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_photo";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(QStringLiteral("photo.jpg"), QByteArrayView(data, static_cast<qsizetype>(size)));
    const QImage picture = ReadPictureFile(FuzzFile(QStringLiteral("photo.jpg")));
    PhotoBox box(nullptr);
    box.resize(307, 394);
    QImage blank(307, 394, QImage::Format_RGB32);
    blank.fill(Qt::white);
    box.setBlank(blank);
    box.setPicture(picture);
    FUZZ_REQUIRE(box.showsBlank() == picture.isNull());
    FUZZ_REQUIRE(box.rect().contains(box.pictureRect()) || box.pictureRect().isEmpty());
    QImage shown(box.size(), QImage::Format_RGB32);
    box.render(&shown);
    return 0;
}
