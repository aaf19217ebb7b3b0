#pragma once
// The loading steps both consultation guide editors share (the clinic's and the billing's): their
// datasets, the current row of a dataset as a record, the reopening of the guide and its lines for
// one origin, the view of the shown guide, its printing and the charge-kind switch (whose
// question it asks); and the frame both editors stand on (TGuiaConsultaEditorV400).
#include "GuiaAlteracao.h"
#include "GuiaEditorV400.h"
#include "GuiaVista.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

class Dataset;
class DbConnection;
class QObject;

namespace GuiaConsultaComum {

// The current row of an open dataset as a record; empty when there is none.
QSqlRecord registro(const Dataset *ds);

// Sets the field `nome` of r, adding it when r has none.
void poe(QSqlRecord &r, const QString &nome, const QVariant &v);

// The four datasets of a consultation guide editor.
struct Datasets
{
    Dataset *guia = nullptr;             // sp_guiaconsulta(:pCliID, :pGuID)
    Dataset *guiaEdit = nullptr;         // the guide row (:pGuID, :pCliID)
    Dataset *procedimento = nullptr;     // its lines (:pGuiID)
    Dataset *procedimentoEdit = nullptr; // its lines' writable columns (:pGuiID)
};

// The editor's datasets, owned by `dono`: the appointment ("dsConsulta",
// sp_retornadadosconsulta(:pCliID, :pConCodigo)) and the four of the guide ("dsGuia",
// "dsGuiaEdit", "dsProcedimento", "dsProcedimentoEdit").
Dataset *criaConsulta(QObject *dono, DbConnection *conn);
Datasets criaDatasets(QObject *dono, DbConnection *conn);

// Reopens the guide guId of the clinic and, when it is the guide of `origem` (GuRegOrigem), its
// lines; otherwise closes all four and returns false. The lines are always closed first.
bool reabreGuia(const Datasets &ds, qint64 cliId, qint64 guId, qint64 origem);

// The view of the shown guide with its first line (none when the guide is closed); *versao
// takes the guide's TISS version when the view is not empty.
GuiaVista::Vista vista(const Datasets &ds, const QString &tipoCobranca, int *versao);

// Prints the shown guide straight to the printer: the edit row read again, a fresh holder on the
// view's rows, the social name only from version 4.00.00 on, and a cooperative guide ("O")
// without the contracted party and the value.
void imprime(const Datasets &ds, int versao, const QString &tipoCobranca);

// "Será faturada como:" on a guide charged to the operator ("C") or to a cooperative ("O"): the
// question (No the default), then the switch's change for the registers `registros` (the
// appointment's shape). None for another kind or when the answer is not Yes.
std::optional<GuiaAlteracao::Calculo> trocaTipoCobranca(const QString &tipo, DbConnection &conn, qint64 cliId,
                                                        const QSqlRecord &registros);

} // namespace GuiaConsultaComum

// The frame of both consultation guide editors: their datasets, the shown guide's charge kind and
// version, its view and print, and the field edits they share. A side gives its loading, its
// registers and the edits of the procedure and the patient, and may refuse every edit first
// (the billing side: a guide in a lot).
class TGuiaConsultaEditorV400 : public TGuiaEditorV400
{
    Q_OBJECT

public:
    ~TGuiaConsultaEditorV400() override;

    Dataset *dsConsulta = nullptr;         // sp_retornadadosconsulta
    Dataset *dsGuia = nullptr;             // sp_guiaconsulta
    Dataset *dsGuiaEdit = nullptr;         // the guide row (the clinic's consultation guide only)
    Dataset *dsProcedimento = nullptr;     // its lines with TabelaD
    Dataset *dsProcedimentoEdit = nullptr; // its lines' writable columns

    int VersaoGuiaCheck = 0;  // VersaoTISS of the shown guide (printing)
    QString TipodeCobrancaGC; // current charge kind "P", "C", "O"

    // The charge kind of the edit row, when it has one.
    void VerificaTipoCobarncaEmEdicao();
    // The charge-kind switch ("Será faturada como:"): a private guide ("P") is told it cannot,
    // a guide charged to the operator or a cooperative asks, then switches.
    void DBText31Click();

    // The field edits (caption and value of an item lead to the same one); each one starts with
    // recusaEdicao.
    void DBText6Click();              // "Nº Guia Prestador:"
    void DBText7Click();              // "Nº Guia operadora:"
    void DBText11Click();             // "Nome Social:"
    void DBText25Click();             // "Atendimento a Recém Nato:"
    virtual void DBText26Click() = 0; // the procedure
    virtual void Label7Click() = 0;   // the patient's name and card, through the patient registry

protected:
    TGuiaConsultaEditorV400(const Tipo &tipo, QWidget *parent);

    GuiaVista::Vista montaVista() override;
    void imprime() override;

    GuiaConsultaComum::Datasets datasets() const;
    // Reopens the guide guId when it is the guide of `origem`, and takes its charge kind.
    void reabreGuia(qint64 guId, qint64 origem);
    // Registers the field edits on the view's items; the procedure's value (VrTotal) leads to
    // the procedure edit only when `valorNoProcedimento`.
    void registraEdicoes(bool valorNoProcedimento);

    // The registers of the shown guide in the appointment's shape (what the charge-kind switch
    // and the operator's restrictions read).
    virtual QSqlRecord registros() const = 0;
    // The refusal every edit starts with (the message shown by it); none by default.
    virtual bool recusaEdicao() { return false; }
    // The charge-kind switch's own refusal, after the private guide's (message shown by it).
    virtual bool recusaTrocaDeCobranca() { return false; }
};
