#pragma once
// Pieces the 3.x guide editors (consultation, SP/SADT, individual fee) build their screens and
// read their rows with.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Dataset;
class QLabel;
class QWidget;
class TGrupoOpcoes;

namespace GuiaAntigaTela {

// A choice group named `nome`, its buttons named `nome` with their item index ("rgStatus0", ...).
TGrupoOpcoes *grupo(QWidget *parent, const char *nome, const QString &titulo, const QStringList &itens, int colunas);

// The stored code of a group's chosen item; empty when none is chosen.
QString codigoDe(const QStringList &codigos, int item);

// The current row of `ds` by field name; empty when it has none.
QVariantMap linhaAtual(const Dataset &ds);

// The guide's operator (the dsOperadoraGuia row): its name in `nome`, its logo scaled into
// `logo` (none without a row or a picture). Returns its ANS register, empty without a row.
QString mostraOperadora(QLabel *nome, QLabel *logo);

} // namespace GuiaAntigaTela
