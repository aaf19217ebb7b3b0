#pragma once
// The grids of the 4.00 payout screens: the rows of RepasseNovo::Linha in the columns each screen
// shows, with the rows' colours and the legends beside them.
#include "RepasseNovoRegras.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QStandardItemModel;
class QWidget;

namespace RepasseNovoGrade {

enum class Coluna {
    DataRealizacao,
    Codigo,
    Descricao,
    VrUnit,
    Qtde,
    VrUCO,
    VrFilme,
    VrTotal,
    PValorRec,
    VrPgFinal,
    Paciente,
    PacienteOutras,
    Convenio,
    GrauPart,
    FatRedAcresc,
    Via,
    Tecnica,
    TipoRec,
    Lote,
    Medico,
    Motivo,
    IdProcedimento,
    IdMedico,
    SituacaoPG
};

QList<Coluna> colunasOfertadas();
QList<Coluna> colunasDoLote();
QList<Coluna> colunasConsulta();

QColor cor(RepasseNovo::Cor c);

// The model's columns and rows (one row per line, painted by `pinta`).
void preenche(QStandardItemModel *modelo, const QList<Coluna> &colunas, const QList<RepasseNovo::Linha> &linhas,
              const std::function<std::optional<RepasseNovo::Cor>(const RepasseNovo::Linha &)> &pinta);

// A legend: the text on the colour.
QLabel *legenda(QWidget *parent, const char *nome, const QString &texto, RepasseNovo::Cor c);

} // namespace RepasseNovoGrade
