#pragma once
// The doctors' and employees' registries' statements: whose an e-mail address already is, and
// a doctor's operators (medico_operadora) with the two lists of its page; the save checks of a
// doctor and of a requesting doctor.
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DbConnection;
class Dataset;
class QObject;

namespace MedicosCadastro {

// A save check of the doctors' registry that failed: the column the form marks and the message.
struct Recusa
{
    QString coluna;
    QString mensagem;
};

// The save checks of a doctor: every one runs, and each that fails is given, in this order, in
// two parts around the check of the address's owner (run by the form, after the first part,
// only when the address reads as one: `emailBemFormado`).
// First the name (Med_Nome: "Informe o nome do médico.") and the address (Med_Mail: "Informe um
// E-mail." when blank, "O E-mail informado não é válido." when it does not read as one).
QList<Recusa> verificaIdentidade(const QString &nome, const QString &email);
bool emailBemFormado(const QString &email);
// Then the council: its state (Med_CRMUF: blank, or not a state), its number (Med_CRMNum), the
// council and the specialty chosen (Med_CRMTabTISS, Cbo_Codigo: the texts their choices show).
QList<Recusa> verificaConselho(const QString &uf, const QString &numero, const QString &conselho,
                               const QString &especialidade);

// The save check of a requesting doctor: the first that fails, in this order, or nullopt. The
// name (Med_Nome: "Informe o nome do médico."), the council's state (Med_CRMUF: "Informe a UF
// do conselho." when blank, "A UF do conselho não é valida." when not a state), its number
// (Med_CRMNum: "Informe o número do conselho."), the council and the specialty chosen
// (Med_CRMTabTISS: "Informe o conselho.", Cbo_Codigo: "Informe a especialidade."; the texts
// their choices show).
std::optional<Recusa> verificaSolicitante(const QString &nome, const QString &uf, const QString &numero,
                                          const QString &conselho, const QString &especialidade);

// The name of the other doctor of the clinic that has `email` (verifica_email_medico), or
// "False" when none; `medId` is null for a doctor being inserted. Throws when the check fails.
QString donoEmailMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, const QString &email);
// The same for the employees (verifica_email_funcionario).
QString donoEmailFuncionario(DbConnection &conn, qint64 cliId, const QVariant &funId, const QString &email);

// The operators the doctor does not have ("dsOpLista", sp_listaoperadorasnaomedico) and those it
// has ("dsOpMed", sp_listaoperadorastemmedico); parameters pCLIID and pMedID.
Dataset *criaOperadorasForaDoMedico(DbConnection *conn, QObject *parent);
Dataset *criaOperadorasDoMedico(DbConnection *conn, QObject *parent);

// Gives the doctor the operator (a row of medico_operadora) / takes it away.
void incluiOperadora(DbConnection &conn, qint64 cliId, const QVariant &medId, const QVariant &opId);
void removeOperadora(DbConnection &conn, qint64 cliId, const QVariant &medId, const QVariant &opId);

} // namespace MedicosCadastro
