#pragma once
// Pieces the 3.x guide editors (consultation, SP/SADT, individual fee) build their screens and
// read their rows with.
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

#include "DataBindings.h"
#include "Guarded.h"

class Dataset;
struct GridColumn;
class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QHBoxLayout;
class QLabel;
class QWidget;
class TGrupoOpcoes;

namespace GuiaAntigaTela {

// A choice group named `nome`, its buttons named `nome` with their item index ("rgStatus0", ...).
TGrupoOpcoes *grupo(QWidget *parent, const char *nome, const QString &titulo, const QStringList &itens, int colunas);

// The editor's buttons "Salvar" (Button1), "Cancelar" (Button2), the print (btnConImprime,
// `textoImprime`) and "Fechar" (Button3), made in that order.
void botoes(QWidget *parent, QPushButton *&salvar, QPushButton *&cancelar, QPushButton *&imprime,
            const QString &textoImprime, QPushButton *&fechar);

// Connects those four buttons to the editor's Button1Click, Button2Click, Button3Click and
// btnConImprimeClick, each run guarded.
template <class Editor>
void ligaBotoes(Editor *editor)
{
    Forms::connectHandler(editor->Button1, &QPushButton::clicked, editor, [editor] { editor->Button1Click(); });
    Forms::connectHandler(editor->Button2, &QPushButton::clicked, editor, &Editor::Button2Click);
    Forms::connectHandler(editor->Button3, &QPushButton::clicked, editor, &Editor::Button3Click);
    Forms::connectHandler(editor->btnConImprime, &QPushButton::clicked, editor, &Editor::btnConImprimeClick);
}

// The bar of `botoes`, on the right in that order.
QHBoxLayout *barra(std::initializer_list<QPushButton *> botoes);

// The editor's top line: the operator's logo and name, the title taking the free width, then
// "Código:" and the guide's code.
QHBoxLayout *topo(QWidget *parent, QLabel *logo, QLabel *operadora, QLabel *titulo, QLabel *codigo);

// The columns of the guide's lines grid: the procedures after the sequence `seq`, with the
// transfer flag `repasse` headed `tituloRepasse`; their professionals, `codigo` being the code at
// the operator or CPF.
QList<GridColumn> colunasProcedimentos(const QString &seq, const QString &repasse, const QString &tituloRepasse);
QList<GridColumn> colunasProfissionais(const QString &seq, const QString &codigo);

// The stored code of a group's chosen item; empty when none is chosen.
QString codigoDe(const QStringList &codigos, int item);

// The current row of `ds` by field name; empty when it has none.
QVariantMap linhaAtual(const Dataset &ds);

// The guide's operator (the operator row of the editor's own set): its name in `nome`, its logo
// scaled into `logo` (none without a row or a picture). Returns its ANS register, empty without
// a row.
QString mostraOperadora(const Dataset &op, QLabel *nome, QLabel *logo);

// A choice group over a code column: the item of the row's code (trimmed; none for another
// code) is chosen; choosing an item, by the user or by the form, writes its code.
class GrupoOpcoesBinding : public FieldBinding
{
public:
    GrupoOpcoesBinding(TGrupoOpcoes *grupo, const QString &campo, const QStringList &codigos);

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    TGrupoOpcoes *m_grupo;
    QStringList m_codigos;
};

// A box over a text column that keeps its own length limit (a guide's box may be narrower than
// its column).
class CaixaBinding : public LineEditBinding
{
public:
    using LineEditBinding::LineEditBinding;

protected:
    void load(const QVariant &value, bool hasRow) override;
};

// A date box whose `vazia` date (shown blank) stands for a null date, both ways.
class DataBinding : public FieldBinding
{
public:
    DataBinding(QDateEdit *data, const QString &campo, const QDate &vazia);

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    QDateEdit *m_data;
    QDate m_vazia;
};

// A list whose items carry codes over a code column: the item of the row's code (trimmed) is
// chosen, none for a blank code; a code the list lacks chooses none, or keeps the choice when
// `mantemDesconhecido`. Choosing an item writes its code (none: a null).
class ListaCodigoBinding : public FieldBinding
{
public:
    ListaCodigoBinding(QComboBox *lista, const QString &campo, bool mantemDesconhecido);

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    QComboBox *m_lista;
    bool m_mantem;
};

} // namespace GuiaAntigaTela
