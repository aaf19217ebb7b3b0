#pragma once
// The rules of the two model registries (document models and contracts), in the registry kit's
// row states (so beside the forms): the
// kinds of model with their list colours and labels, which controls each state of the list
// enables, who owns a model when it is saved, the save checks, the placeholder menu and the
// title search.
//
//   for (const ModelosRegras::TipoModelo &t : ModelosRegras::tipos()) ...   // A, R, J, C, D, E
//   auto dono = ModelosRegras::donoDoModelo(paraTodos, medicoEscolhido, Session.cliId());
//   if (!dono) RegistryKit::info(ModelosRegras::MsgSemDono);
//   int linha = ModelosRegras::localizar(titulos, editLocalizar->text());   // -1: stay
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>

#include "RegistryKit.h"

namespace ModelosRegras {

// One kind of model: its letter, its item of "Tipo de Modelo", its legend label, its row
// colour and the label the standard-model picker shows under its header.
struct TipoModelo
{
    QChar letra;
    QString item;
    QString legenda;
    QColor cor;
    QString rotulo;
};

// The six kinds in the order of the "Tipo de Modelo" items: A, R, J, C, D, E.
const QList<TipoModelo> &tipos();
// The kind of a letter (trimmed, exact case); nullptr for none.
const TipoModelo *tipo(QStringView letra);
// The item index of a letter (-1 for none) and back (empty for an index out of range).
int indiceTipo(QStringView letra);
QString letraDoIndice(int indice);

// A model of the whole clinic is listed in dark red; the legend says so.
inline const QColor CorModeloClinica = QColor(0x80, 0x00, 0x00);
inline const QString LegendaModeloClinica = QStringLiteral("Texto em vermelho o modelo é padrão para qualquer médico");

// The controls of a registry whose enabling follows the state of its list.
enum class Controle {
    Incluir,
    AlterarExcluir, // also "Pré Vizualizar" of the contracts
    CancelarSalvar,
    Busca,  // the search box, "Localizar" and the list
    Edicao, // the editing area (title, kinds, editor)
};
// The states in which a control is enabled.
RowStates estadosHabilitados(Controle controle);
inline bool habilitado(Controle controle, RowState estado)
{
    return estadosHabilitados(controle).testFlag(estado);
}

// The owner of a saved model: the whole clinic (Med_ID empty, Cli_ID the clinic) or one
// doctor (Med_ID the doctor, Cli_ID empty).
struct Dono
{
    QVariant medId;
    QVariant cliId;
};
// "Para todos os Médicos" marked: the clinic; else the chosen doctor (a null or 0 id is none);
// neither: no owner (such a model would never be listed again), so the save is refused.
std::optional<Dono> donoDoModelo(bool paraTodos, const QVariant &medicoEscolhido, qint64 cliId);
inline const QString MsgSemDono = QStringLiteral("Selecione o médico ou se o modelo será padrão da clínica.");

// The save checks of the model registry, in order; the contract registry checks the title and
// the text only.
enum class Falha { Nenhuma, Titulo, Tipo, Texto };
Falha verificaModelo(const QString &titulo, const QString &tipo, bool textoVazio);
Falha verificaContrato(const QString &titulo, bool textoVazio);
QString mensagem(Falha falha); // empty for Nenhuma

// The placeholder menu of the registries' editor: 26 items in three groups.
struct ItemVariavel
{
    QString grupo;
    QString item;
    QString variavel;
};
const QList<ItemVariavel> &menuVariaveis();
inline const QString ItemCopiarModelo = QStringLiteral("Copiar a partir de um modelo");

// "Localizar": the first title beginning with the text as typed (letter case counting); -1 for
// a blank text or no match (the list stays where it is).
int localizar(const QStringList &titulos, const QString &texto);

} // namespace ModelosRegras
