#pragma once
// The hash the program keeps of a file's bytes to know that file again (a lot export's record):
// XXH3 with 128 bits, as 32 lower-case hexadecimal digits. Not a cryptographic hash: it tells a
// file from any other file that could take its name by chance (another desk's, a copy, an edit),
// at memory speed, so hashing a large lot costs next to nothing beside writing it.
//
//   ResumoRapido r;
//   r.adiciona(pedaco); ...          // the bytes, in order, in pieces of any size
//   const QString hash = r.hex();
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

class ResumoRapido
{
public:
    ResumoRapido();
    ~ResumoRapido();
    ResumoRapido(const ResumoRapido &) = delete;
    ResumoRapido &operator=(const ResumoRapido &) = delete;

    void adiciona(QByteArrayView bytes);
    // Back to no bytes (a writer that starts its output again).
    void reinicia();
    QString hex() const;

    static QString de(QByteArrayView bytes);
    // The bytes from the device's position to its end; empty when it cannot be read.
    static QString de(QIODevice &dispositivo);

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};
