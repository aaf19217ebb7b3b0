/*
 * Keeps fixed tables of codes and texts and translates between a code, its text and a position in
 * the rules form's lists. The tables are built on the first call of itens() and the lists on the
 * first call of lista(); later calls return references to the same data, which texto() and
 * codigo() scan. codigoPadrao() does not search these tables: it computes the code from the
 * position, so its arithmetic and the order of the entries in lista() must change together. The
 * remaining functions turn single stored values, such as a fee kind or a route, into a code,
 * percentage or factor.
 */
#include "GuiaAntigaCodigos.h"

#include "GuiaCodigos.h"

#include <QHash>
#include <QStringList>

namespace GuiaAntigaCodigos {

namespace {

// The code is the entry's index plus primeiro, padded with zeros to largura: width 2 gives "01" to
// "22" for the service types, width 1 gives "1" to "6" for the discharge types. Inserting or
// moving a text therefore renumbers those after it.
QList<Item> numerados(const QStringList &textos, int largura, int primeiro = 1)
{
    QList<Item> l;
    for (int i = 0; i < textos.size(); ++i)
        l << Item{QStringLiteral("%1").arg(primeiro + i, largura, 10, QLatin1Char('0')), textos.at(i)};
    return l;
}

// A text's place is its code (index 0 is "01", index 21 is "22"), and textosAtendimentoLista()
// overwrites entries by index, so a new text belongs at the end.
const QStringList &textosAtendimento()
{
    static const QStringList t = {
        QStringLiteral("Remoção"),
        QStringLiteral("Pequena Cirurgia"),
        QStringLiteral("Outras Terapias"),
        QStringLiteral("Consulta"),
        QStringLiteral("Exame Ambulatorial"),
        QStringLiteral("Atendimento Domiciliar"),
        QStringLiteral("Internação"),
        QStringLiteral("Quimioterapia"),
        QStringLiteral("Radioterapia"),
        QStringLiteral("TRS - Terapia Renal Substitutiva"),
        QStringLiteral("Pronto Socorro"),
        QStringLiteral("Ocupacional"),
        QStringLiteral("Pequeno Atendim. (Sutura Gesso Etc)"),
        QStringLiteral("Saúde Ocupacional - Admissional"),
        QStringLiteral("Saúde Ocupacional - Demissional"),
        QStringLiteral("Saúde Ocupacional - Periódico"),
        QStringLiteral("Saúde Ocupacional - Retorno ao trabalho"),
        QStringLiteral("Saúde Ocupacional - Mudança de função"),
        QStringLiteral("Saúde Ocupacional - Promoção a saúde"),
        QStringLiteral("Saúde Ocupacional - Beneficiário novo"),
        QStringLiteral("Saúde Ocupacional - Assistência a demitidos"),
        QStringLiteral("Telesaúde"),
    };
    return t;
}

const QStringList &textosAtendimentoLista()
{
    static const QStringList t = [] {
        QStringList l = textosAtendimento();
        // Indexes 12 and 21 are the codes "13" and "22". Only their spelling differs between the
        // two sets, so the codes stay aligned.
        l[12] = QStringLiteral("Pequeno Atendimento(Sutura Gesso Etc)");
        l[21] = QStringLiteral("TELESSAÚDE");
        return l;
    }();
    return t;
}

// Copies the participation degrees from GuiaCodigos into this namespace's own Item type, so that
// itens() can return one type for each set.
QList<Item> graus()
{
    QList<Item> l;
    for (const GuiaCodigos::Item &i : GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao))
        l << Item{i.codigo, i.texto};
    return l;
}

// Entry 0 of each list in lista(); posicaoValida() and codigoPadrao() rely on position 0 meaning
// that there is no default.
const QString kNenhum = QStringLiteral("Nenhum valor padrão");

} // namespace

const QList<Item> &itens(Conjunto c)
{
    // Filled once and never changed afterwards, which keeps the references returned by itens()
    // valid for the rest of the program.
    static const QHash<int, QList<Item>> tabelas = {
        {int(Conjunto::TipoAtendimento), numerados(textosAtendimento(), 2)},
        {int(Conjunto::TipoAtendimentoLista), numerados(textosAtendimentoLista(), 2)},
        {int(Conjunto::IndicacaoAcidente),
         {{QStringLiteral("0"), QStringLiteral("Acid. ou Doença Rel. Trabalho")},
          {QStringLiteral("1"), QStringLiteral("Trânsito")},
          {QStringLiteral("2"), QStringLiteral("Outros")},
          {QStringLiteral("9"), QStringLiteral("Não Acidente")}}},
        {int(Conjunto::TipoConsulta),
         {{QStringLiteral("0"), QStringLiteral("Nenhuma")},
          {QStringLiteral("1"), QStringLiteral("Primeira Consulta")},
          {QStringLiteral("2"), QStringLiteral("Retorno")},
          {QStringLiteral("3"), QStringLiteral("Pré-Natal")},
          {QStringLiteral("4"), QStringLiteral("Por Encaminhamento")}}},
        {int(Conjunto::CaraterAtendimento),
         {{QStringLiteral("E"), QStringLiteral("Eletiva")}, {QStringLiteral("U"), QStringLiteral("Urgência")}}},
        {int(Conjunto::TipoSaida),
         numerados({QStringLiteral("Retorno"), QStringLiteral("Retorno com SADT"), QStringLiteral("Referência"),
                    QStringLiteral("Internação"), QStringLiteral("Alta"), QStringLiteral("Óbito")},
                   1)},
        {int(Conjunto::LiberaLote),
         {{QStringLiteral("N"), QStringLiteral("Aguardando")},
          {QStringLiteral("L"), QStringLiteral("Liberada para Lote")}}},
        {int(Conjunto::OutrasDespesas),
         {{QStringLiteral("01"), QStringLiteral("Gases")},
          {QStringLiteral("05"), QStringLiteral("Diárias")},
          {QStringLiteral("07"), QStringLiteral("Taxas e Aluguéis")}}},
        {int(Conjunto::Via), numerados({QStringLiteral("Unica (100%)"), QStringLiteral("Mesma Via (50%)"),
                                        QStringLiteral("Diferentes Vias (70%)")},
                                       1)},
        {int(Conjunto::Tecnica),
         numerados({QStringLiteral("Convencional"), QStringLiteral("Vídeo"), QStringLiteral("Robótica")}, 1)},
        {int(Conjunto::Acomodacao),
         {{QStringLiteral("E"), QStringLiteral("Enfermaria")},
          {QStringLiteral("A"), QStringLiteral("Apartamento")},
          {QStringLiteral("D"), QStringLiteral("Hospital DIA")}}},
        {int(Conjunto::GrauParticipacao), graus()},
    };
    // The iterator is dereferenced without a comparison with the end, so each value of Conjunto
    // must have its entry above; add the table together with any new value.
    return *tabelas.constFind(int(c));
}

// The comparison is exact, without trimming or padding: in OutrasDespesas "07" finds "Taxas e
// Aluguéis", while "7" finds nothing.
QString texto(Conjunto c, const QString &codigo)
{
    for (const Item &i : itens(c))
        if (!codigo.isEmpty() && i.codigo == codigo)
            return i.texto;
    return {};
}

// The text must match the spelling of the set asked for: "Telesaúde" gives "22" in TipoAtendimento
// but the empty code in TipoAtendimentoLista, which spells it "TELESSAÚDE".
QString codigo(Conjunto c, const QString &texto)
{
    for (const Item &i : itens(c))
        if (!texto.isEmpty() && i.texto == texto)
            return i.codigo;
    return {};
}

const QStringList &lista(ListaPadrao l)
{
    static const QStringList acidente = {kNenhum, QStringLiteral("Acid. ou Doença Rel. Trabalho"),
                                         QStringLiteral("Trânsito"), QStringLiteral("Outros"),
                                         QStringLiteral("Não Acidente")};
    static const QStringList consultaC = {kNenhum, QStringLiteral("Primeira Consulta"), QStringLiteral("Retorno"),
                                          QStringLiteral("Pré-Natal"), QStringLiteral("Por Encaminhamento")};
    // Must come after consultaC, which it copies. The extra "Nenhuma" at index 1 moves "Primeira
    // Consulta" from position 1 to 2, which is why codigoPadrao() subtracts 1 for this list.
    static const QStringList consultaE = [] {
        QStringList t = consultaC;
        t.insert(1, QStringLiteral("Nenhuma"));
        return t;
    }();
    static const QStringList atendimento = QStringList{kNenhum} + textosAtendimentoLista();
    switch (l) {
    case ListaPadrao::Acidente:
        return acidente;
    case ListaPadrao::TipoConsultaC:
        return consultaC;
    case ListaPadrao::TipoConsultaE:
        return consultaE;
    case ListaPadrao::TipoAtendimento:
        break;
    }
    return atendimento;
}

int posicaoValida(ListaPadrao l, const QVariant &posicao)
{
    if (posicao.isNull() || !posicao.isValid())
        return 0;
    bool ok = false;
    // Text that is not a number clears ok and ends as 0. The upper limit is the list's own size:
    // Acidente has 5 entries, so 1 to 4 pass and 5 becomes 0.
    const int k = posicao.toInt(&ok);
    return ok && k > 0 && k < lista(l).size() ? k : 0;
}

QString codigoPadrao(ListaPadrao l, const QVariant &posicao)
{
    const int k = posicaoValida(l, posicao);
    if (k == 0)
        return {};
    switch (l) {
    case ListaPadrao::Acidente:
        // The codes jump from "2" to "9", so they are listed instead of computed. posicaoValida()
        // has limited k to 1 to 4 here, which keeps k - 1 inside the four entries; position 4
        // gives "9".
        return QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}.at(k
                                                                                                                  - 1);
    case ListaPadrao::TipoConsultaC:
        return QString::number(k);
    case ListaPadrao::TipoConsultaE:
        // Position 1, "Nenhuma", is code "0" and position 2, "Primeira Consulta", is code "1".
        return QString::number(k - 1);
    case ListaPadrao::TipoAtendimento:
        break;
    }
    // Position 0 holds no service type, so the position equals the code: 3, "Outras Terapias",
    // gives "03".
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Case and surrounding blanks are ignored, so " g " still gives "01". Two kinds, "T" and "A",
// share the code "07".
QString despesaDaTaxa(const QString &tipoTaxa)
{
    const QString t = tipoTaxa.trimmed().toUpper();
    if (t == QLatin1String("G"))
        return QStringLiteral("01");
    if (t == QLatin1String("D"))
        return QStringLiteral("05");
    if (t == QLatin1String("T") || t == QLatin1String("A"))
        return QStringLiteral("07");
    return {};
}

int porcentagemVia(const QVariant &via)
{
    // A value that does not convert to a number becomes 0 and, like NULL, 1 or any number other
    // than 2 and 3, counts as 100 percent.
    const int v = via.isNull() ? 0 : via.toInt();
    if (v == 2)
        return 50;
    if (v == 3)
        return 70;
    return 100;
}

// Outside 1 to 3 the result is a null QVariant that still carries the int type, so the column is
// given a typed NULL and not a 0.
QVariant viaGravada(int posicao)
{
    return posicao >= 1 && posicao <= 3 ? QVariant(posicao) : QVariant(QMetaType::fromType<int>());
}

// Shares the route's range because both sets have exactly three entries; a fourth technique would
// need a range of its own.
QVariant tecnicaGravada(int posicao)
{
    return viaGravada(posicao);
}

// Blanks are trimmed but case counts, unlike in despesaDaTaxa(): "e" gives no factor. An unknown
// code gives nullopt, which the caller must tell apart from the factor 1.0.
std::optional<double> fatorAcomodacao(const QString &atendimento)
{
    const QString a = atendimento.trimmed();
    if (a == QLatin1String("E"))
        return 1.0;
    if (a == QLatin1String("A"))
        return 2.0;
    if (a == QLatin1String("D"))
        return 1.5;
    return std::nullopt;
}

} // namespace GuiaAntigaCodigos
