// Build step: renders the user guide (an HTML source with our SVG pictures) into Guida.pdf.
// Usage: radavadi_guidetool SOURCE.html OUTPUT.pdf PASSWORD_FILE WEB_ADDRESS EMAIL_ADDRESS
// The initial password comes in a file, so that no build log shows it and any character survives.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {
// Draws the pictures of the guide from their SVG sources, sharp enough for print.
class GuideDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && name.path().endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(baseUrl().resolved(name).toLocalFile());
            if (renderer.isValid()) {
                QImage picture(renderer.defaultSize() * 6, QImage::Format_ARGB32_Premultiplied);
                picture.fill(Qt::transparent);
                QPainter painter(&picture);
                renderer.render(&painter);
                return picture;
            }
        }
        return QTextDocument::loadResource(type, name);
    }
};

QString readText(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

int fail(const char* what, const QString& path) {
    std::fprintf(stderr, "radavadi_guidetool: %s %s\n", what, qPrintable(path));
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6) {
        std::fprintf(stderr, "usage: radavadi_guidetool SOURCE.html OUTPUT.pdf PASSWORD_FILE WEB EMAIL\n");
        return 2;
    }
    const QString source = arguments.at(1);
    const QString output = arguments.at(2);
    bool ok = false;
    QString html = readText(source, ok);
    if (!ok)
        return fail("cannot read", source);
    const QString password = readText(arguments.at(3), ok);
    if (!ok)
        return fail("cannot read", arguments.at(3));
    html.replace(QStringLiteral("@PASSWORD@"), password.toHtmlEscaped());
    html.replace(QStringLiteral("@SITO@"), arguments.at(4).toHtmlEscaped());
    html.replace(QStringLiteral("@EMAIL@"), arguments.at(5).toHtmlEscaped());

    GuideDocument guide;
    guide.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    guide.setDefaultFont(font);
    guide.setHtml(html);

    QPdfWriter writer(output);
    writer.setTitle(QStringLiteral("Radavadi - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Radavadi"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    guide.print(&writer);
    if (!QFileInfo(output).exists() || QFileInfo(output).size() == 0)
        return fail("cannot write", output);
    return 0;
}
