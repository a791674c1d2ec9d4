// The password file of any bytes: its value is read and checked against a typed password, or
// refused with the reading error; a rewrite then stores a new value that reads back as written.

#include "core/access/passwordfile.h"
#include "fuzz/fuzzsupport.h"

#include <QRegularExpression>

namespace {
// Within the program's limits a stored hash may ask for up to 1 GiB: the harness leaves out the
// dear ones (over 1 MiB), so that it checks thousands of files a second. Costs above the limits
// still go through, since the program refuses them before any hashing.
bool costly(const QString& value) {
    static const QRegularExpression memory(QStringLiteral("m=0*([0-9]{1,12})(?![0-9])"));
    const QRegularExpressionMatch found = memory.match(value);
    if (!found.hasMatch())
        return false;
    const qulonglong kibibytes = found.captured(1).toULongLong();
    return kibibytes > 1024 && kibibytes <= 1024 * 1024;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzFile(QStringLiteral("unins000.dll"));
    WriteFuzzFile(QStringLiteral("unins000.dll"), QByteArrayView(data, static_cast<qsizetype>(size)));
    try {
        const QString value = PasswordFile::readValue(path);
        if (!costly(value))
            PasswordFile::matches(value, QStringLiteral("radavadi"));
    } catch (const PasswordFile::Error&) {
        // the reading error message
    }
    PasswordFile::writeValue(QStringLiteral("0011AABB"), path);
    FUZZ_REQUIRE(PasswordFile::readValue(path) == QStringLiteral("0011AABB"));
    return 0;
}
