/*
 * Turns payout rows into the headings, cell texts and colours of a table model. A list of Coluna
 * values decides which columns a grid has and in what order; preenche walks that list, asking
 * titulo for the heading and valor for the cell, so both follow the same order. The row's colour
 * comes from the caller's callback and goes through cor, which legenda uses too, so a legend
 * matches the rows it explains. Nothing is kept between calls: a changed row shows after the model
 * is filled again.
 */
#include "RepasseNovoGrade.h"

#include "DinheiroBanco.h"
#include "DinheiroTexto.h"

#include <QLabel>
#include <QStandardItemModel>

using namespace RepasseNovo;

namespace RepasseNovoGrade {

// The order here is the order on screen. colunasDoLote starts from this list, so a column added
// here appears there as well.
QList<Coluna> colunasOfertadas()
{
    return {Coluna::DataRealizacao, Coluna::Codigo,   Coluna::Descricao, Coluna::VrUnit,       Coluna::Qtde,
            Coluna::VrUCO,          Coluna::VrFilme,  Coluna::VrTotal,   Coluna::PValorRec,    Coluna::VrPgFinal,
            Coluna::Paciente,       Coluna::Convenio, Coluna::GrauPart,  Coluna::FatRedAcresc, Coluna::Via,
            Coluna::Tecnica,        Coluna::TipoRec,  Coluna::Lote,      Coluna::Medico,       Coluna::Motivo,
            Coluna::IdProcedimento, Coluna::IdMedico, Coluna::SituacaoPG};
}

QList<Coluna> colunasDoLote()
{
    // The 23 offered columns become 22: SituacaoPG goes, and PacienteOutras takes the place of
    // Paciente at index 10, so the neighbours keep their order.
    QList<Coluna> c = colunasOfertadas();
    c.removeAll(Coluna::SituacaoPG);
    // replace needs a valid index, and indexOf gives -1 for a missing value, so Paciente has to
    // stay in colunasOfertadas.
    c.replace(c.indexOf(Coluna::Paciente), Coluna::PacienteOutras);
    return c;
}

// Written out in full because the order differs: the two ids and the doctor come first. VrPgFinal
// and SituacaoPG are not among its 21 columns.
QList<Coluna> colunasConsulta()
{
    return {Coluna::IdProcedimento, Coluna::IdMedico, Coluna::Medico,       Coluna::DataRealizacao,
            Coluna::Paciente,       Coluna::Codigo,   Coluna::Descricao,    Coluna::VrUnit,
            Coluna::Qtde,           Coluna::VrUCO,    Coluna::VrFilme,      Coluna::VrTotal,
            Coluna::PValorRec,      Coluna::GrauPart, Coluna::FatRedAcresc, Coluna::Via,
            Coluna::Tecnica,        Coluna::TipoRec,  Coluna::Convenio,     Coluna::Lote,
            Coluna::Motivo};
}

QColor cor(Cor c)
{
    switch (c) {
    case Cor::Recebido:
    case Cor::Repasse:
        return QColor(0xFF, 0xFF, 0x80);
    case Cor::Pendente:
        return QColor(0xFF, 0xFB, 0xF0); // cream
    case Cor::Acrescimo:
        return QColor(0xC0, 0xDC, 0xC0); // money green
    case Cor::Deducao:
        return QColor(0xFF, 0xB0, 0x8A);
    }
    // Reached by a value without a case; the QColor returned is then an invalid one.
    return {};
}

namespace {

QString titulo(Coluna c)
{
    // A new Coluna needs a case here and another in valor; without them its column has an empty
    // heading and empty cells.
    switch (c) {
    case Coluna::DataRealizacao:
        return QStringLiteral("Data da Realização");
    case Coluna::Codigo:
        return QStringLiteral("Código");
    case Coluna::Descricao:
        return QStringLiteral("Descrição:");
    case Coluna::VrUnit:
        return QStringLiteral("Vr. Unitário");
    case Coluna::Qtde:
        return QStringLiteral("Qtde:");
    case Coluna::VrUCO:
        return QStringLiteral("Valor UCO");
    case Coluna::VrFilme:
        return QStringLiteral("Valor Filme");
    case Coluna::VrTotal:
        return QStringLiteral("Valor Total");
    case Coluna::PValorRec:
        return QStringLiteral("Valor Recebido");
    case Coluna::VrPgFinal:
        return QStringLiteral("Valor Final sem o Filme e UCO");
    case Coluna::Paciente:
        return QStringLiteral("Paciente:");
    case Coluna::PacienteOutras:
        return QStringLiteral("Paciente/Outras Despesas:");
    case Coluna::Convenio:
        return QStringLiteral("Convênio");
    case Coluna::GrauPart:
        return QStringLiteral("Grau de Participação");
    case Coluna::FatRedAcresc:
        return QStringLiteral("Fat. Red. Acresc.");
    case Coluna::Via:
        return QStringLiteral("Via");
    case Coluna::Tecnica:
        return QStringLiteral("Tecnica");
    case Coluna::TipoRec:
        return QStringLiteral("Tipo Recurso");
    case Coluna::Lote:
        return QStringLiteral("Lote");
    case Coluna::Medico:
        return QStringLiteral("Médico");
    case Coluna::Motivo:
        return QStringLiteral("Motivo de glosa.");
    case Coluna::IdProcedimento:
        return QStringLiteral("ID Procedimento:");
    case Coluna::IdMedico:
        return QStringLiteral("ID Médico:");
    case Coluna::SituacaoPG:
        return QStringLiteral("Situação PG");
    }
    return {};
}

QString moeda(const QVariant &v)
{
    // A null amount leaves the cell blank, so it can be told from a stored zero, which is
    // formatted as money.
    return v.isNull() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v));
}

QString numero(const QVariant &v)
{
    // Two decimals with a comma and no thousands points: 1234.5 becomes "1234,50". Null stays
    // blank.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString id(qint64 v)
{
    // Zero stands for no id and gives a blank cell.
    return v ? QString::number(v) : QString();
}

QString valor(Coluna c, const RepasseNovo::Linha &l)
{
    switch (c) {
    case Coluna::DataRealizacao:
        return l.dataRealizacao.toString(QStringLiteral("dd/MM/yyyy"));
    case Coluna::Codigo:
        return l.codigoProcedimento;
    case Coluna::Descricao:
        return l.descricao;
    case Coluna::VrUnit:
        return moeda(l.vrUnit);
    case Coluna::Qtde:
        return l.qtde.isNull() ? QString() : QString::number(l.qtde.toLongLong());
    case Coluna::VrUCO:
        return moeda(l.vrUCO);
    case Coluna::VrFilme:
        return moeda(l.vrFilme);
    case Coluna::VrTotal:
        return moeda(l.vrTotal);
    case Coluna::PValorRec:
        return moeda(l.pValorRec);
    case Coluna::VrPgFinal:
        // This amount is formatted without a null test, so the column has a text in every row.
        return Forms::textoMoeda(l.vrPgFinal);
    // Both columns read the same field; what differs is the heading that titulo gives them.
    case Coluna::Paciente:
    case Coluna::PacienteOutras:
        return l.nomePaciente;
    case Coluna::Convenio:
        return l.cvnNome;
    case Coluna::GrauPart:
        return l.grauPart;
    case Coluna::FatRedAcresc:
        return numero(l.fatRedAcresc);
    case Coluna::Via:
        return l.via;
    case Coluna::Tecnica:
        return l.tecnica;
    case Coluna::TipoRec:
        return l.pTipoRec;
    case Coluna::Lote:
        return l.pRepasseLote.isNull() ? QString() : l.pRepasseLote.toString();
    case Coluna::Medico:
        return l.nomeProfissional;
    case Coluna::Motivo:
        return l.pMotivoNaoRecebeGlosa;
    case Coluna::IdProcedimento:
        return id(l.guiProcedID);
    case Coluna::IdMedico:
        return id(l.medIDSis);
    case Coluna::SituacaoPG:
        return l.guRecSitua;
    }
    return {};
}

} // namespace

void preenche(QStandardItemModel *modelo, const QList<Coluna> &colunas, const QList<RepasseNovo::Linha> &linhas,
              const std::function<std::optional<Cor>(const RepasseNovo::Linha &)> &pinta)
{
    // clear() drops the headings along with the rows, so the headings are set again before the
    // rows go in.
    modelo->clear();
    QStringList titulos;
    for (Coluna c : colunas)
        titulos << titulo(c);
    modelo->setHorizontalHeaderLabels(titulos);
    for (const RepasseNovo::Linha &l : linhas) {
        QList<QStandardItem *> itens;
        // Asked once per row, so the cells of a row share one colour; an empty answer leaves the
        // default background.
        const std::optional<Cor> c = pinta(l);
        for (Coluna col : colunas) {
            auto *item = new QStandardItem(valor(col, l));
            item->setEditable(false);
            if (c)
                item->setBackground(cor(*c));
            itens << item;
        }
        // The model takes ownership of the items, so they are not deleted here.
        modelo->appendRow(itens);
    }
}

QLabel *legenda(QWidget *parent, const char *nome, const QString &texto, Cor c)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(QLatin1String(nome));
    // A plain label does not paint its Window colour; without this the colour set below would not
    // show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor(c));
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

} // namespace RepasseNovoGrade
