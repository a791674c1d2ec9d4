#pragma once
// The shooter editor on screen for a test, and shooter archives written byte by byte.

#include "shooters/frmtiratori.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

struct Editor {
    TfrmTiratori form;

    // Shows the editor, active; false when it never became active (the test stops on
    // QVERIFY(editor.show())).
    [[nodiscard]] bool show() {
        // The test screen is smaller than the editor's design size: show it at that size.
        form.setWindowState(Qt::WindowNoState);
        form.resize(1016, 713);
        form.show();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }
    QLineEdit* field(const char* name) const {
        auto* found = form.findChild<QLineEdit*>(QLatin1String(name));
        if (!found)
            qFatal("no field %s", name);
        return found;
    }
    QString text(const char* name) const { return field(name)->text(); }
    QLabel* label(const char* name) const { return form.findChild<QLabel*>(QLatin1String(name)); }
    QString position() const { return label("lblPosizione")->text(); }
    QToolButton* button(const char* name) const {
        auto* found = form.findChild<QToolButton*>(QLatin1String(name));
        if (!found)
            qFatal("no button %s", name);
        return found;
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Types into an emptied field.
    void type(const char* name, const QString& text) const {
        field(name)->setFocus();
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
};

constexpr int RecordSize = 3349;
constexpr int NameOffset = 0;
constexpr int SexOffset = 51;
constexpr int StudioOffset = 589;
constexpr int TesseraOffset = 944;
constexpr int QuotaOffset = 995;
constexpr int InizioTesOffset = 1046;
constexpr int FineTesOffset = 1057;
constexpr int File01Offset = 1843;
constexpr int Desc03Offset = 3098;

// A field as stored: a length byte and the Latin-1 characters.
inline QByteArray storedField(const QByteArray& text) {
    return char(text.size()) + text;
}

// True when the record holds the text at the field's offset.
inline bool holds(const QByteArray& record, int offset, const QByteArray& text) {
    return record.mid(offset, text.size() + 1) == storedField(text);
}

// A record with a few fields set by their offsets.
inline QByteArray shooterRecord(const QList<std::pair<int, QByteArray>>& fields) {
    QByteArray record(RecordSize, '\0');
    for (const auto& [offset, text] : fields)
        record.replace(offset, text.size() + 1, storedField(text));
    return record;
}

// Card n of a test archive: "Tiratore n", sex M, fee "n,00" and the file of attachment 1.
inline QByteArray numberedRecord(int n) {
    const QByteArray number = QByteArray::number(n);
    return shooterRecord({{NameOffset, "Tiratore " + number},
                          {SexOffset, "M"},
                          {QuotaOffset, number + ",00"},
                          {File01Offset, "allegato" + number + ".pdf"}});
}

inline void writeArchive(const QString& path, int cards) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test archive");
    for (int n = 1; n <= cards; ++n)
        file.write(numberedRecord(n));
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
