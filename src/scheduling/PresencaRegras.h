#pragma once
// The checks before "Presente" and "Realizado" without widgets: which guide check an
// appointment takes, the messages, and the rules each check applies to what it read. The
// agenda's ValidaCamposObrigPacientes, ValidaGuiaSV400, ValidaGuiaConsulta and ValidaGuiaSADT
// read the rows and decide with these.
//
//   switch (Presenca::checagemGuia(temNumGuia, linha.tipo, cirurgia, linha.origem)) { ... }
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Presenca {

enum class Acao { Presente, Realizado };

// The required patient fields are missing (before the registry opens), naming the fields the
// registry will ask for ("... para continuar: CPF, Telefone."; the sentence alone when none is
// given), and still missing after.
QString mensagemCampos(Acao acao, const QStringList &campos = {});
inline const QString kMsgCamposAinda = QStringLiteral("Há campos obrigatórios ainda não preenchidos.");

// Which guide check the appointment takes.
enum class ChecagemGuia {
    Nenhuma,         // a return visit, a surgery with a 3.x guide, no kind, or another origin
    Tiss400Consulta, // no 3.x guide number, Con_Tipo "N", origin "C": ValidaGuiaSV400 "C"
    Tiss400SADT,     // the same with origin "E": ValidaGuiaSV400 "E"
    Consulta3x,      // a 3.x guide number, not a surgery nor a return, origin "C"
    SADT3x,          // the same with origin "E"
};
ChecagemGuia checagemGuia(bool temNumGuia, const QString &conTipo, const QString &conCirurgia,
                          const QString &conOrigem);
// The refusal of a guide check (empty for Nenhuma).
QString mensagemGuia(ChecagemGuia checagem);

// ValidaGuiaSV400's kind: "C" reads the configuration "C" and consultation guides ("C"); any
// other kind the configuration "E" and SP/SADT guides ("S").
QString origemConfiguracao(const QString &tipo);
QString tipoGuia(const QString &tipo);

// The operator's configuration row asks for a filled guide (CfgObrigatorioPreenche "S"); no
// row, or any other value, asks for nothing.
bool guiaObrigatoria(bool temConfiguracao, const QVariant &cfgObrigatorioPreenche);

// A 3.x consultation guide is filled when its card number, guide number and procedure are.
bool guiaConsulta3xPreenchida(const QVariant &pacMatricula, const QVariant &conNumGuia, const QVariant &proCodigo);
// A 3.x SP/SADT guide is filled when its card number and guide number are and it has a line.
bool guiaSADT3xPreenchida(const QVariant &pacMatricula, const QVariant &conNumGuia, bool temLinha);

} // namespace Presenca
