/*
 * Text and limit rules for paying a payout lot and opening its receipts, with no database access
 * and no changing state. An index picks a form's stored letter and its label from two parallel
 * tables; recusa and pagavel then work from the letter.
 */
#include "RepasseNovoPagamento.h"

#include <QFileInfo>

namespace RepasseNovoPagamento {

namespace {
// Position ties each letter to its label in kTextos, so both arrays need the same order and
// length, and the bound 5 in both lookups must follow them.
const char *const kFormas[] = {"D", "C", "T", "P", "O"};
const char *const kTextos[] = {"Dinheiro", "Cheque", "Transferência", "Pix", "Outras Formas"};
} // namespace

QString formaDaEscolha(int indice)
{
    return indice >= 0 && indice < 5 ? QString::fromLatin1(kFormas[indice]) : QString();
}

QString textoEscolha(int indice)
{
    return indice >= 0 && indice < 5 ? QString::fromUtf8(kTextos[indice]) : QString();
}

std::optional<QString> recusa(const QString &forma, const QString &descricao)
{
    if (forma.isEmpty())
        return kMsgSemForma;
    if (forma == QLatin1String("O") && descricao.trimmed().isEmpty())
        return kMsgOutrasSemDescricao;
    return std::nullopt;
}

Pagavel pagavel(const QString &nomeMedico, const QString &forma, const QString &descricao, Dinheiro valor)
{
    Pagavel p;
    p.fornecedor = nomeMedico.left(100);
    p.descricao = QString(QStringLiteral("Repasse: ") + nomeMedico + QStringLiteral(" | ") + descricao).left(150);
    QString observacao = descricao;
    // Stops before "O", which keeps the typed description; "P" matches index 3 and gives "Pix".
    for (int i = 0; i < 4; ++i)
        if (forma == QLatin1String(kFormas[i]))
            observacao = textoEscolha(i);
    p.observacao = observacao.left(150);
    p.valor = valor;
    return p;
}

bool tamanhoAceito(qint64 bytes)
{
    // Integer division accepts 257,023 bytes (250) and refuses 257,024 (251).
    return bytes >= 0 && bytes / 1024 <= 250;
}

QString msgSemPasta(const QString &motivo, const QString &login)
{
    const QString porque =
        !motivo.isEmpty() ? motivo
                          : QStringLiteral("o nome de usuário \"%1\" não pode ser usado como nome de pasta").arg(login);
    return QStringLiteral("Não foi possível criar a pasta para abrir o arquivo: %1.").arg(porque);
}

QString nomeParaAbrir(const QString &arqNome)
{
    QString nome = arqNome;
    // QFileInfo splits on backslashes only on Windows, so they are turned first: "C:\x\a.pdf"
    // gives "a.pdf".
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("comprovante.pdf");
    return nome;
}

} // namespace RepasseNovoPagamento
