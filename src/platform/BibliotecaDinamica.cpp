#include "BibliotecaDinamica.h"

BibliotecaDinamica::BibliotecaDinamica(const QString &nome, int versao) : m_lib(nome, versao)
{
    m_carregada = m_lib.load(); // a QLibrary does not unload what it loaded when it goes
    if (!m_carregada)
        m_erroCarga = m_lib.errorString();
}

QString BibliotecaDinamica::erro() const
{
    if (!m_carregada)
        return m_erroCarga;
    if (!m_faltando.isEmpty())
        return QStringLiteral("%1 não tem %2").arg(m_lib.fileName(), m_faltando.join(QStringLiteral(", ")));
    return {};
}
