#pragma once
// What the weapon editor's tests share: weapon records written byte by byte at their offsets, the
// weapons file on disk, and a shown, active editor in a temporary program folder.

#include "tests/support/testenvironment.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <utility>

namespace weaponfile {

constexpr int RecordSize = 3385;

// A field's place in the record: its length byte's offset and how many characters it holds.
struct Place {
    int offset;
    int capacity;
};
constexpr Place Arma{0, 50}, Accessori{51, 250}, Calibro{302, 50}, Anno{353, 50}, Matricola{404, 50},
    Peso{455, 50}, Componenti{506, 250}, Dimensioni{757, 250}, Munizioni{1008, 250}, Luogo{1259, 250},
    Proprietario{1510, 50}, CodFisc{1561, 16}, Recapito{1578, 30}, Note{1609, 250}, Prezzo{1860, 15},
    Segnala{1876, 2}, File01{1879, 250}, File02{2130, 250}, File03{2381, 250}, Desc01{2632, 250},
    Desc02{2883, 250}, Desc03{3134, 250};

// Windows-1252 bytes of the for-sale marks.
inline QByteArray yes() {
    return QByteArray("S\xEC", 2);
}
inline QByteArray no() {
    return QByteArrayLiteral("No");
}

// Puts `text` (already single-byte) into the record: the length byte, then the characters.
inline void put(QByteArray& record, Place place, const QByteArray& text) {
    record[place.offset] = char(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        record[place.offset + 1 + i] = text.at(i);
}

inline QByteArray record(std::initializer_list<std::pair<Place, QByteArray>> fields) {
    QByteArray bytes(RecordSize, '\0');
    for (const auto& [place, text] : fields)
        put(bytes, place, text);
    return bytes;
}

// A plain card: make and model "Arma <n>", type "Pistola", price "100,00", not for sale.
inline QByteArray numbered(int n) {
    return record({{Arma, "Arma " + QByteArray::number(n)},
                   {Munizioni, "Pistola"},
                   {Calibro, "9x21"},
                   {Proprietario, "Rossi Mario"},
                   {Prezzo, "100,00"},
                   {Segnala, no()}});
}

inline QString path(const TestEnvironment& env) {
    return env.file(QStringLiteral("Schedario_Armi.pro"));
}

inline void write(const TestEnvironment& env, const QList<QByteArray>& records) {
    QFile file(path(env));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& one : records)
        file.write(one);
}

inline QByteArray read(const TestEnvironment& env) {
    QFile file(path(env));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray recordAt(const QByteArray& file, int number) {
    return file.mid(qsizetype(number - 1) * RecordSize, RecordSize);
}

} // namespace weaponfile

// One editor, shown and active, per test function.
struct EditorFixture {
    std::unique_ptr<TestEnvironment> env = std::make_unique<TestEnvironment>();
    std::unique_ptr<TfrmArmi> form = std::make_unique<TfrmArmi>();

    // Shows the editor, active; false when it never became active (the test stops on
    // QVERIFY(f.show())).
    [[nodiscard]] bool show() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }
    template <class T = QWidget> T* find(const char* name) const {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QString position() const { return find<QLabel>("lblPosizione")->text(); }
    void click(const char* name) const { QTest::mouseClick(find(name), Qt::LeftButton); }
};
