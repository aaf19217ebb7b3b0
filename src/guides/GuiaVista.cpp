/*
 * Turns a consultation guide's row and its first line into a Vista, and answers lookups on it by
 * caption. consulta first builds every section in display order, then marks as hidden the items
 * that the version and the charge kind rule out. Values become text once, in textoDe, so later
 * readers take the stored text through Vista::texto or the raw value through the item. Captions
 * serve as keys, so changing one here also affects the lookups and the hiding rules that name it.
 */
#include "GuiaVista.h"

#include "DinheiroBanco.h"
#include "GuiaConsultaRegras.h"

#include <QDate>
#include <QDateTime>

namespace GuiaVista {

const Item *Vista::item(const QString &legenda) const
{
    // The match is exact, accents, colon and trailing blanks included, and the first hit in
    // section order wins. A caption used twice would make the second item unreachable here.
    for (const Secao &s : secoes)
        for (const Item &i : s.itens)
            if (i.legenda == legenda)
                return &i;
    return nullptr;
}

Item *Vista::item(const QString &legenda)
{
    // The cast to const selects the other overload; without it this method would call itself
    // endlessly. Removing const again is allowed because this object is not const.
    return const_cast<Item *>(static_cast<const Vista *>(this)->item(legenda));
}

QString Vista::texto(const QString &legenda) const
{
    const Item *i = item(legenda);
    // The condition groups as (i && i->visivel), so an unknown caption is never dereferenced.
    // Hidden, unknown and blank items all give an empty text; visivel() or item() tells them
    // apart.
    return i && i->visivel ? i->texto : QString();
}

bool Vista::visivel(const QString &legenda) const
{
    const Item *i = item(legenda);
    return i && i->visivel;
}

QString textoDe(const QString &coluna, const QVariant &v)
{
    // This comes before the type tests so that a null amount shows as blank and not as a formatted
    // zero.
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The prefix test is case-sensitive and looks at the column, not the caption: "VrTotal" is
    // formatted as money, "VersaoDescGuia" is not.
    if (coluna.startsWith(QLatin1String("Vr")))
        return DinheiroBanco::le(v).textoMoeda();
    return v.toString();
}

namespace {

Item de(const QSqlRecord &r, const QString &legenda, const QString &coluna)
{
    Item i;
    i.legenda = legenda;
    i.coluna = coluna;
    // Without a row the items are still created, so a guide with no line keeps its procedure
    // section with blank values.
    if (!r.isEmpty()) {
        i.valor = r.value(coluna);
        i.texto = textoDe(coluna, i.valor);
    }
    return i;
}

} // namespace

Vista consulta(const QSqlRecord &guia, const QSqlRecord &linha, const QString &tipoCobranca)
{
    Vista v;
    v.guia = guia;
    v.linha = linha;
    v.tipoCobranca = tipoCobranca;
    v.versao = guia.isEmpty() ? 0 : guia.value(QStringLiteral("VersaoTISS")).toInt();
    // Captions hold accented letters and are decoded as UTF-8; column names are plain ASCII, for
    // which Latin-1 is enough.
    const auto g = [&](const char *legenda, const char *coluna) {
        return de(guia, QString::fromUtf8(legenda), QString::fromLatin1(coluna));
    };
    const auto l = [&](const char *legenda, const char *coluna) {
        return de(linha, QString::fromUtf8(legenda), QString::fromLatin1(coluna));
    };
    Item logo = g("Logomarca:", "Op_Logomarca");
    logo.imagem = true;
    logo.texto.clear();
    v.secoes << Secao{QStringLiteral("Dados de identificação da guia:"),
                      QStringLiteral("pnlIdentificacao"),
                      kCorIdentificacao,
                      {g("Versão:", "VersaoDescGuia"), g("Código do Registro:", "GuID"), g("Lote:", "CodigoLote"),
                       g("Data do atendimento/emissão:", "DataAtendimento"), g("Nº Prontuário Paciente:", "PacCodigo"),
                       g("Nº Guia Prestador:", "NumGuiaPrestador"), g("Nº Guia operadora:", "NumGuiaOperadora"),
                       g("Convênio:", "Op_Fantasia"), g("Registro na ANS:", "RegANS"), logo}};
    v.secoes << Secao{QStringLiteral("Dados do Beneficiário:"),
                      QStringLiteral("pnlBeneficiario"),
                      kCorBranca,
                      {g("Nome:", "NomePaciente"), g("Nome Social:", "NomeSocial"),
                       g("Número da carteira:", "NumCarteira"), g("Validade da Carteira:", "ValidadeCarteira")}};
    v.secoes << Secao{QStringLiteral("Dados do Contratado:"),
                      QStringLiteral("pnlContratado"),
                      kCorBranca,
                      {g("Cód Op ou CNPJ:", "CodigoOperadora"), g("Código CNES:", "CnesExecutante"),
                       g("Contratado:", "NomeContratadoExecutante"), g("Conselho Profissional:", "ConselhoProf"),
                       g("Nº Conselho:", "NumeroConsProfExecutante"), g("UF:", "UFT"), g("CBO:", "CBODescricao"),
                       g("Executante:", "NomeProfExecutante")}};
    v.secoes << Secao{QStringLiteral("Dados do Atendimento:"),
                      QStringLiteral("pnlAtendimento"),
                      kCorBranca,
                      {g("Indicação de acidente (acidente ou doença relacionada):", "IndicacaoAcidenteD"),
                       g("Indicador de cobertura especial:", "CoberturaEspecialD"),
                       g("Regime de atendimento:", "RegimeAtendimentoD"), g("Saúde Ocupacional:", "SaudeOcupacionalD"),
                       g("Tipo de Consulta:", "TipoConsultaD"), g("Atendimento a Recém Nato:", "RecemNascido")}};
    v.secoes << Secao{QStringLiteral("Dados do Procedimento:"),
                      QStringLiteral("pnlProcedimento"),
                      kCorBranca,
                      {l("Tabela:", "TabelaD"), l("Código do Procedimento:", "CodigoProcedimento"),
                       l("Descrição:", "Descricao"), l("Valor:", "VrTotal")}};
    Item obs = g("Observação/Justificativa:", "ObservacaoJustificativa");
    obs.memo = true;
    v.secoes << Secao{QStringLiteral("Observação/Justificativa:"), QStringLiteral("pnlObservacao"), kCorBranca, {obs}};
    Item log = g("Log de Alterações:", "GuiLog");
    log.memo = true;
    v.secoes << Secao{QStringLiteral("Log de Alterações:"), QStringLiteral("pnlLog"), kCorLog, {log}};
    v.secoes << Secao{QString(),
                      QStringLiteral("pnlRodape"),
                      kCorRodape,
                      {g("Esta é uma guia: ", "TipoDeGuia"), g("Será faturada como:", "TipodeFatura"),
                       g("A situação desta guia é de:", "GuiaValida")}};

    // ValidaVersaoGuia and OcultaCamposParticular
    QStringList ocultos = GuiaConsultaRegras::ocultosPorVersao(v.versao);
    // Both rule sets go into one list of captions, so an item is hidden when either names it; a
    // caption named by both does no harm.
    ocultos << GuiaConsultaRegras::ocultosPorTipo(tipoCobranca);
    // Sections and items are taken by reference because the flag must land in v itself. Hidden
    // items stay in the list, so item() still finds them and their value can be read.
    for (Secao &s : v.secoes)
        for (Item &i : s.itens)
            if (ocultos.contains(i.legenda))
                i.visivel = false;
    return v;
}

} // namespace GuiaVista
