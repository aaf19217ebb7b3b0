/*
 * Builds the shared parts of the model registry screens: the placeholder menu, the colour legend,
 * the row colours and the title search. The menu, legend and colours are driven by the tables in
 * ModelosRegras, so legend and grid rows show the same colour for a type. The functions keep no
 * state; the callbacks they create carry what they need.
 */
#include "ModelosRegistroTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>

#include "Dataset.h"
#include "Guarded.h"
#include "ModelosRegras.h"

namespace ModelosRegistroTela {

QMenu *menuVariaveis(QWidget *parent, QTextEdit *editor, std::function<void()> copiar)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu *grupo = nullptr;
    for (const ModelosRegras::ItemVariavel &v : ModelosRegras::menuVariaveis()) {
        // A new submenu starts whenever the group changes from the previous entry, so entries of a
        // group must be adjacent: A, A, B gives two submenus, but A, B, A gives three.
        if (!grupo || grupo->title() != v.grupo)
            grupo = menu->addMenu(v.grupo);
        QAction *a = grupo->addAction(v.item);
        a->setObjectName(v.variavel);
        const QString variavel = v.variavel;
        // The editor is the connection's context, so destroying it drops the connection before the
        // pointer could dangle.
        QObject::connect(a, &QAction::triggered, editor, [editor, variavel] {
            Forms::guarded([&] {
                // textCursor() returns a copy. insertText replaces any selection, and
                // setTextCursor then leaves the caret after the inserted name.
                QTextCursor c = editor->textCursor();
                c.insertText(variavel);
                editor->setTextCursor(c);
            });
        });
    }
    if (copiar) {
        menu->addSeparator();
        QAction *a = menu->addAction(ModelosRegras::ItemCopiarModelo);
        a->setObjectName(QStringLiteral("CopiarModelo"));
        QObject::connect(a, &QAction::triggered, menu, [copiar] { Forms::guarded(copiar); });
    }
    return menu;
}

QWidget *legenda(QWidget *parent, bool modeloClinica)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnlLegenda"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto &tipos = ModelosRegras::tipos();
    for (int i = 0; i < tipos.size(); ++i) {
        auto *cor = new QLabel(box);
        cor->setFixedSize(14, 14);
        cor->setAutoFillBackground(true);
        cor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(tipos[i].cor.name()));
        auto *texto = new QLabel(tipos[i].legenda, box);
        texto->setObjectName(QStringLiteral("lbLegenda") + tipos[i].letra);
        // Three types per row, each taking a colour column and a text column: i = 4 goes to row 1,
        // columns 2 and 3.
        grid->addWidget(cor, i / 3, (i % 3) * 2);
        grid->addWidget(texto, i / 3, (i % 3) * 2 + 1);
    }
    if (modeloClinica) {
        auto *aviso = new QLabel(ModelosRegras::LegendaModeloClinica, box);
        aviso->setObjectName(QStringLiteral("lbLegendaClinica"));
        QPalette p = aviso->palette();
        p.setColor(QPalette::WindowText, ModelosRegras::CorModeloClinica);
        aviso->setPalette(p);
        // Spans all six columns of row 2, which is free only while there are at most six types.
        grid->addWidget(aviso, 2, 0, 1, 6);
    }
    return box;
}

std::function<RowColors(const GridRow &)> coresPorTipo(bool modeloClinica)
{
    return [modeloClinica](const GridRow &r) {
        RowColors c;
        if (const ModelosRegras::TipoModelo *t = ModelosRegras::tipo(r.text(QStringLiteral("Mod_Tipo"))))
            c.background = t->cor;
        // Cli_ID is read only when modeloClinica is set; a filled value marks the clinic's model.
        // An unknown type leaves the background unset.
        const bool daClinica = modeloClinica && !r.value(QStringLiteral("Cli_ID")).isNull();
        c.foreground = daClinica ? ModelosRegras::CorModeloClinica : QColor(Qt::black);
        return c;
    };
}

bool localizar(Dataset *ds, const QString &texto)
{
    if (!ds || !ds->isOpen())
        return false;
    QStringList titulos;
    const int coluna = ds->fieldIndex(QStringLiteral("Mod_Titulo"));
    for (int i = 0; i < ds->recordCount(); ++i)
        titulos << ds->valueAt(i, coluna).toString();
    // Titles are collected in row order, so the index found is also the row to move to. Without a
    // match the current row stays.
    const int linha = ModelosRegras::localizar(titulos, texto);
    if (linha < 0)
        return false;
    ds->moveTo(linha);
    return true;
}

} // namespace ModelosRegistroTela
