/*
 * Feeds pieces of bytes into one XXH3 state and writes its 128-bit digest as text; the static
 * forms run a temporary object through the same steps.
 */
#include "ResumoRapido.h"

#include <QIODevice>

#define XXH_INLINE_ALL
#include <xxhash.h>

struct ResumoRapido::Estado
{
    XXH3_state_t xxh;
};

ResumoRapido::ResumoRapido() : m_estado(std::make_unique<Estado>())
{
    reinicia();
}

// Defaulted here, where Estado is complete: unique_ptr cannot delete a type it only knows by name.
ResumoRapido::~ResumoRapido() = default;

void ResumoRapido::adiciona(QByteArrayView bytes)
{
    XXH3_128bits_update(&m_estado->xxh, bytes.data(), size_t(bytes.size()));
}

void ResumoRapido::reinicia()
{
    XXH3_128bits_reset(&m_estado->xxh);
}

QString ResumoRapido::hex() const
{
    // The canonical form has a fixed byte order (big-endian), so the text does not depend on the
    // processor.
    XXH128_canonical_t canonico;
    XXH128_canonicalFromHash(&canonico, XXH3_128bits_digest(&m_estado->xxh));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(canonico.digest), sizeof canonico.digest).toHex());
}

QString ResumoRapido::de(QByteArrayView bytes)
{
    ResumoRapido r;
    r.adiciona(bytes);
    return r.hex();
}

QString ResumoRapido::de(QIODevice &dispositivo)
{
    ResumoRapido r;
    char pedaco[1 << 16];
    for (;;) {
        const qint64 lidos = dispositivo.read(pedaco, sizeof pedaco);
        if (lidos < 0)
            return {};
        if (lidos == 0)
            break;
        r.adiciona(QByteArrayView(pedaco, lidos));
    }
    return r.hex();
}
