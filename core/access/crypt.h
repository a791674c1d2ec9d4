#pragma once
// The old password scramble: each character becomes one byte XORed with a running 16-bit key,
// written as two hexadecimal digits. New passwords are stored as Argon2id strings (passwordfile.h);
// the scramble remains so that password files written by earlier installations still open.
// K0, M and A are build settings (RADAVADI_CRYPT_K0/M/A); a file reads back only with the
// constants that wrote it.

#include <QString>
#include <stdexcept>

namespace Crypt {
// Thrown by Decode for a pair that is not two hexadecimal digits.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Twice as many upper-case hexadecimal digits as the text has characters; each character
// keeps only the low 8 bits of its code.
QString Encode(const QString& text);
// The characters (codes 0-255) of a scramble; either letter case is read and a last odd digit is
// ignored. Throws DecodeError when a pair is not hexadecimal.
QString Decode(const QString& hex);
} // namespace Crypt
