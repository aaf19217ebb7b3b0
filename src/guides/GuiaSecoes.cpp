/*
 * Builds the sections that open and close a guide's view from a single guide row. The builders
 * rely on item(), which pairs a caption with a column and formats the value through
 * GuiaVista::textoDe. inicio starts the Vista, and a caller appends the other sections, which are
 * returned as plain values with no state kept here.
 */
#include "GuiaSecoes.h"

namespace GuiaSecoes {

using namespace GuiaVista;

Item item(const QSqlRecord &r, const QString &legenda, const QString &coluna)
{
    Item i;
    i.legenda = legenda;
    i.coluna = coluna;
    // With an empty row the item still exists under its caption, only without value and text; an
    // item without column, such as the hint, never asks the record for a field.
    if (!r.isEmpty() && !coluna.isEmpty()) {
        i.valor = r.value(coluna);
        i.texto = textoDe(coluna, i.valor);
    }
    return i;
}

QString dica()
{
    return QStringLiteral("Clique no campo para alterar seu valor.");
}

Vista inicio(const QSqlRecord &guia)
{
    Vista v;
    v.guia = guia;
    // A null VersaoTISS also converts to 0, so test vazia(), not the version, to learn whether
    // there is a guide.
    v.versao = guia.isEmpty() ? 0 : guia.value(QStringLiteral("VersaoTISS")).toInt();
    v.secoes << Secao{QString(),
                      QStringLiteral("pnlTopo"),
                      kCorRodape,
                      {item(guia, QStringLiteral("Esta é uma guia: "), QStringLiteral("TipoDeGuia")),
                       item(guia, QStringLiteral("Será faturada como:"), QStringLiteral("TipodeFatura")),
                       item(guia, QStringLiteral("A situação desta guia é de:"), QStringLiteral("GuiaValida")),
                       item({}, dica(), QString())}};
    return v;
}

Secao identificacao(const QSqlRecord &guia, QList<Item> itens)
{
    Item logo = item(guia, QStringLiteral("Logomarca:"), QStringLiteral("Op_Logomarca"));
    logo.imagem = true;
    // item() has just filled texto from the logo column; clearing it keeps the stored value from
    // being shown as text, while valor still holds it for the image.
    logo.texto.clear();
    itens << logo;
    return Secao{QStringLiteral("Dados de identificação da guia:"), QStringLiteral("pnlIdentificacao"),
                 kCorIdentificacao, itens};
}

Secao beneficiario(const QSqlRecord &guia, bool validadeCarteira)
{
    Secao s{QStringLiteral("Dados do Beneficiário:"),
            QStringLiteral("pnlBeneficiario"),
            kCorBranca,
            {item(guia, QStringLiteral("Nome:"), QStringLiteral("NomePaciente")),
             item(guia, QStringLiteral("Nome Social:"), QStringLiteral("NomeSocial")),
             item(guia, QStringLiteral("Número da carteira:"), QStringLiteral("NumCarteira"))}};
    if (validadeCarteira)
        s.itens << item(guia, QStringLiteral("Validade da Carteira:"), QStringLiteral("ValidadeCarteira"));
    return s;
}

QList<Secao> observacaoELog(const QSqlRecord &guia)
{
    Item obs = item(guia, QStringLiteral("Observação/Justificativa:"), QStringLiteral("ObservacaoJustificativa"));
    obs.memo = true;
    Item log = item(guia, QStringLiteral("Log de Alterações:"), QStringLiteral("GuiLog"));
    log.memo = true;
    return {Secao{QStringLiteral("Observação/Justificativa:"), QStringLiteral("pnlObservacao"), kCorBranca, {obs}},
            Secao{QStringLiteral("Log de Alterações:"), QStringLiteral("pnlLog"), kCorLog, {log}}};
}

} // namespace GuiaSecoes
