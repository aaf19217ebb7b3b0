/*
 * Loads a shared library in the constructor and keeps any failure as text instead of throwing, so
 * callers ask erro() after construction and again after their resolve() calls.
 */
#include "BibliotecaDinamica.h"

#include <QCoreApplication>
#include <QFileInfo>

BibliotecaDinamica::BibliotecaDinamica(const QString &nome, int versao) : m_lib(nome, versao)
{
    m_carregada = m_lib.load(); // a QLibrary does not unload what it loaded when it goes
    if (!m_carregada)
        m_erroCarga = m_lib.errorString();
}

BibliotecaDinamica::BibliotecaDinamica(const QString &caminho) : m_lib(caminho)
{
    m_lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    m_carregada = m_lib.load();
    if (!m_carregada)
        m_erroCarga = m_lib.errorString();
}

QString BibliotecaDinamica::moduloDoPrograma(const QString &arquivo, const QString &daCompilacao)
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + arquivo;
    return QFileInfo::exists(beside) ? beside : daCompilacao;
}

QString BibliotecaDinamica::erro() const
{
    // A failed load is reported alone: resolve() notes no missing names when nothing was loaded.
    if (!m_carregada)
        return m_erroCarga;
    if (!m_faltando.isEmpty())
        return QStringLiteral("%1 não tem %2").arg(m_lib.fileName(), m_faltando.join(QStringLiteral(", ")));
    return {};
}
