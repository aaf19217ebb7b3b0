#pragma once
// Rules of the employee registry that need no widgets: the thirteen rights with their places
// on the form, and the hours window in which an employee may log in.
//
//   for (const FuncionarioRegras::Direito &d : FuncionarioRegras::direitos())
//       link->bindCheck(caixa(d), d.coluna, FuncionarioRegras::Concedido, FuncionarioRegras::Negado);
//   if (!FuncionarioRegras::janelaCorreta(limitado, ini, fim)) ... "O intervalo de horas ..."
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace FuncionarioRegras {

// A right column holds "X" when granted, "N" when not; a null right counts as not granted.
inline const QString Concedido = QStringLiteral("X");
inline const QString Negado = QStringLiteral("N");

enum class Grupo {
    Formularios, // "Formulários:"
    Relatorios,  // "Relatórios:"
};

struct Direito
{
    QString coluna; // column of cad_funcionario
    Grupo grupo;
    QString legenda; // caption of its check box
};

// The thirteen rights in the order the form shows them (the forms' group first).
const QList<Direito> &direitos();
// The caption of a group ("Formulários:", "Relatórios:").
QString legendaGrupo(Grupo grupo);
// The right is granted by the value stored in its column ("X"; anything else, null included, is not).
bool concedido(const QString &valor);

// The window "Limitar o horário de login" proposes when it is checked: 07:00 to 19:00.
QTime inicioProposto();
QTime fimProposto();

// The hours window that may be stored. Limited: both times present (valid) and the start not
// later than the end (equal times pass). Not limited: both times null (invalid QTime).
bool janelaCorreta(bool limitado, const QTime &inicio, const QTime &fim);

// A save check that failed: the column the form marks, the message, and whether it is told as
// an error (otherwise as information).
struct Recusa
{
    QString coluna;
    QString mensagem;
    bool erro = false;
};
// The name (Fun_Nome) not blank after trimming: "Informe o nome do funcionário.".
std::optional<Recusa> verificaNome(const QString &nome);
// The address (Fun_EMail): "Informe um e-mail válido." when blank, "O e-mail informado não é
// válido." (an error) when it does not read as one.
std::optional<Recusa> verificaEmail(const QString &email);

} // namespace FuncionarioRegras
