#pragma once
// Widget pieces the two model registries and the standard-model picker share: the editor's
// placeholder menu, the kind legend, the list's row colours and the title search on a dataset.
//
//   PopupMenu1 = ModelosRegistroTela::menuVariaveis(this, editor->Editor, [this] { copiarModelo(); });
//   editor->Editor->setHostContextMenu(PopupMenu1);
//   root->addWidget(ModelosRegistroTela::legenda(this, true));
//   grid->model()->setRowColors(ModelosRegistroTela::coresPorTipo(true));
#include <QString>

#include <functional>

#include "DatasetTableModel.h"

class Dataset;
class QMenu;
class QTextEdit;
class QWidget;

namespace ModelosRegistroTela {

// The menu "Variáveis paciente", "Variáveis médico", "Variáveis atendimento", each item
// inserting its placeholder at the editor's caret (replacing a selection); with `copiar`, a
// separator and "Copiar a partir de um modelo" (objectName "CopiarModelo") running it.
QMenu *menuVariaveis(QWidget *parent, QTextEdit *editor, std::function<void()> copiar = {});

// The legend of the kinds' colours; with `modeloClinica` also the dark red notice.
QWidget *legenda(QWidget *parent, bool modeloClinica);

// Rows coloured by Mod_Tipo; with `modeloClinica` a clinic's model (Cli_ID set) in dark red.
std::function<RowColors(const GridRow &)> coresPorTipo(bool modeloClinica);

// "Localizar" on the dataset's titles (Mod_Titulo): positions it on the first match; false when
// the text is blank or nothing matches (the dataset stays where it was).
bool localizar(Dataset *ds, const QString &texto);

} // namespace ModelosRegistroTela
