/*
 * Checks clinic and branch records before they are posted, and loads the logo file. Both record
 * checks start with identidade and add their own fields only when it passes, so the user gets one
 * message at a time, tied to the field to mark. The logo loader separates two kinds of refusal: an
 * exception for a file that cannot be read, and a result not accepted for one beyond the size
 * limit.
 */
#include "ClinicaRegras.h"

#include <QFile>
#include <QFileInfo>

#include "AppError.h"
#include "myProcsSistema.h"
#include "myProcsTexto.h"

namespace ClinicaRegras {

namespace {

bool vazio(const QString &texto)
{
    return myProcs::Alltrim(texto).isEmpty();
}

Falha falha(Campo campo, const QString &mensagem)
{
    return Falha{campo, mensagem};
}

// The three checks both forms share.
Falha identidade(const QString &nome, const QString &fantasia, const QString &cnpjCpf)
{
    if (vazio(nome))
        return falha(Campo::Nome,
                     QStringLiteral("Informe o nome da razão social, se for pessoa física o nome completo."));
    if (vazio(fantasia))
        return falha(Campo::Fantasia, QStringLiteral("Informe o nome fantasia, se for pessoa física o nome completo."));
    if (!documentoValido(cnpjCpf))
        return falha(Campo::CnpjCpf, QStringLiteral("Informe o CNPJ ou CPF."));
    // An empty Falha has Campo::Nenhum, which is what ok() tests, so this means that every check
    // passed.
    return {};
}

} // namespace

bool documentoValido(const QString &cnpjCpf)
{
    // Either validator is enough, and which of the two accepted the text is not reported.
    const QString texto = myProcs::Alltrim(cnpjCpf);
    return myProcs::CnpjOK(texto) || myProcs::CpfOK(texto);
}

Falha verificaClinica(const DadosClinica &dados)
{
    Falha f = identidade(dados.nome, dados.fantasia, dados.cnpjCpf);
    if (!f.ok())
        return f;
    if (vazio(dados.nomeContato))
        return falha(Campo::NomeContato, QStringLiteral("Informe o nome do contato ou responsável."));
    if (vazio(dados.foneContato))
        return falha(Campo::FoneContato, QStringLiteral("Informe o telefone do contato ou responsável."));
    return {};
}

Falha verificaFilial(const DadosFilial &dados)
{
    Falha f = identidade(dados.nome, dados.fantasia, dados.cnpjCpf);
    if (!f.ok())
        return f;
    // Only the postal code is tested here, although the message asks for the full address.
    if (vazio(dados.cep))
        return falha(Campo::Cep, QStringLiteral("Informe o endereço completo."));
    return {};
}

} // namespace ClinicaRegras

namespace Logomarca {

QString filtro()
{
    // Label and patterns are split by a bar and the patterns by semicolons, which is not the
    // syntax QFileDialog takes. The filter only limits what is listed; carregar does not look at
    // the extension or the picture format.
    return QStringLiteral("All (*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff");
}

Carga carregar(const QString &arquivo)
{
    QFile f(arquivo);
    if (QFileInfo(arquivo).isDir() || !f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    Carga c;
    c.tamanho = myProcs::FileSize(arquivo);
    // Returns before reading, so a huge file is never brought into memory. A file of exactly
    // 1000000 bytes goes on; one of 1000001 comes back with its size and no content.
    if (c.tamanho < 0 || c.tamanho > TamanhoMaximo)
        return c;
    c.bytes = f.readAll();
    // Comparing with the size measured earlier catches a short read, or a file that changed in
    // between, so a truncated picture is not accepted.
    if (f.error() != QFileDevice::NoError || c.bytes.size() != c.tamanho)
        throw AppError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    c.aceita = true;
    return c;
}

} // namespace Logomarca
