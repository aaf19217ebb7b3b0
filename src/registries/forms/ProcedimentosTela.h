#pragma once
// Small pieces the price-table forms share: the heading, a named control, a plain chooser
// over a list dataset, the currency format, "leaving a control" and the price-table tools'
// messages and questions.
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class Dataset;
class LookupComboBinding;
class QComboBox;

namespace ProcedimentosTela {

// The form's heading: bold, larger, objectName "lbTitulo".
QLabel *titulo(const QString &text, QWidget *parent);

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A chooser over a list dataset, bound to no field: the form reads keyValue().
LookupComboBinding *escolha(QComboBox *combo, Dataset *list, const QString &keyField, const QString &textField);

// No button of the dialog is pressed by Enter (a dialog's buttons are by default): Enter in a
// box does what the box says, nothing else.
void semBotaoPadrao(QWidget *dialog);

// The currency format of money columns and boxes.
inline const QString FormatoMoeda = QStringLiteral("R$ ###,##0.00");

// Runs fn (guarded) when the user leaves the widget for another control of its window: a
// focus moved away by a key, a click or the program; not when the window itself loses the
// focus or closes.
void aoSair(QWidget *widget, std::function<void()> fn);

// A Yes/No question of the price-table tools: the program's caption, the information icon and
// the given button preselected; true for Yes.
bool pergunta(const QString &text, int botaoPadrao);
// A message of the price-table tools: the program's caption, the information icon.
void aviso(const QString &text);

// The long operations' warning, asked before the bulk copies and the removal of a list.
inline const QString AvisoDemorado =
    QStringLiteral("Dependendo da quantidade de procedimentos este processo poderá levar vários minutos, não feche o "
                   "aplicativo mesmo se parecer travado, continua?");

} // namespace ProcedimentosTela
