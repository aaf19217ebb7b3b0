/*
 * Builds a search dialog over the shared dataset DmClinica->dsPesquisaConsulta and fills its grid
 * on request. The constructor lays out the controls and the status legend, closes the dataset,
 * then binds it to the grid with its columns and row colours. The button and the Enter key both
 * lead to pesquisar(), which hands the typed text and the session's clinic to
 * frmLocalizaConsulta::pesquisa. The search works on the same dataset the grid is bound to, so no
 * rows are copied here. Its boolean result only decides whether the user is asked to narrow the
 * text.
 */
#include "frmLocalizaConsulta.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TLocalizaConsulta::TLocalizaConsulta(const Aberturas::LocalizaConsulta &abertura, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TLocalizaConsulta"));
    setWindowTitle(QStringLiteral("Localizar Consulta"));
    // Returns the pointer with its concrete type, so a widget can be created, named and assigned
    // in one expression.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    lbTitulo = named(new QLabel(abertura.TipoConsultaAgenda == QLatin1String("C")
                                    ? QStringLiteral("LOCALIZAR CONSULTAS")
                                    : QStringLiteral("LOCALIZAR EXAMES"),
                                this),
                     "lbTitulo");
    QFont f = lbTitulo->font();
    // Relative to the inherited font: a 9 point default gives a 15 point heading.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lbTitulo->setFont(f);
    editLocalizar = named(new QLineEdit(this), "editLocalizar");
    btnPesquisar = named(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisar");
    GrConsultas = named(new QTableView(this), "GrConsultas");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nome do paciente:"), this));
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnPesquisar);
    auto *legendas = new QHBoxLayout;
    // The letters are Con_Status values used only to look up the colour; the label shows just the
    // text. A status missing here still colours its rows, but has no legend entry.
    const QList<std::pair<QString, QString>> textos = {
        {QStringLiteral("H"), QStringLiteral("Horário Livre")}, {QStringLiteral("A"), QStringLiteral("Agendado")},
        {QStringLiteral("J"), QStringLiteral("Confirmado")},    {QStringLiteral("F"), QStringLiteral("Falta")},
        {QStringLiteral("P"), QStringLiteral("Presente")},      {QStringLiteral("R"), QStringLiteral("Realizado")},
        {QStringLiteral("C"), QStringLiteral("Cancelado")},     {QStringLiteral("T"), QStringLiteral("Transferido")},
        {QStringLiteral("E"), QStringLiteral("Em Espera")}};
    for (const auto &[letra, texto] : textos) {
        auto *l = new QLabel(texto, this);
        // A QLabel does not paint its own Window colour by default; without this the palette set
        // below would leave the legend uncoloured.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, appointmentStatusColors().value(letra).background);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setMargin(2);
        legendas->addWidget(l);
    }
    legendas->addStretch(1);
    legendas->addWidget(btnFechar);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(lbTitulo);
    principal->addLayout(busca);
    principal->addWidget(GrConsultas, 1);
    principal->addLayout(legendas);

    Dataset *ds = DmClinica->dsPesquisaConsulta;
    // The dataset outlives this form and may still be open from an earlier use, so it is closed
    // before the grid is attached.
    ds->close();
    grid = new DatasetGrid(GrConsultas, ds, this);
    GridColumn data(QStringLiteral("COn_Data"), QStringLiteral("Data"));
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    grid->setColumns({data,
                      {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                      {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220},
                      {QStringLiteral("Med_Nome"), QStringLiteral("Médico"), 180},
                      {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1")},
                      {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2")},
                      {QStringLiteral("Op_Nome"), QStringLiteral("Convênio"), 160},
                      {QStringLiteral("Con_Tipo"), QStringLiteral("Tipo")},
                      {QStringLiteral("Con_PriVez"), QStringLiteral("1ª Vez")},
                      {QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuário")},
                      {QStringLiteral("Con_Codigo"), QStringLiteral("Código")},
                      {QStringLiteral("Con_Encaixe"), QStringLiteral("Encaixe")}});
    // Any other letter: white.
    grid->model()->setRowColors([](const GridRow &r) {
        const auto &cores = appointmentStatusColors();
        const QString s = r.text(QStringLiteral("Con_Status"));
        // The contains() test is needed because value() on an unknown letter would give a default
        // RowColors instead of black on white.
        return cores.contains(s) ? cores.value(s) : RowColors{QColor(Qt::white), QColor(Qt::black)};
    });

    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &TLocalizaConsulta::pesquisar);
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, &TLocalizaConsulta::pesquisar);
    // The dialog hands no chosen appointment back, so closing always ends it as rejected.
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 560);
}

void TLocalizaConsulta::pesquisar()
{
    // Text made only of spaces becomes empty here and stops before the database is queried.
    const QString texto = editLocalizar->text().trimmed();
    if (texto.isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o nome do paciente ou o prontuário no campo de busca."));
        editLocalizar->setFocus();
        return;
    }
    bool mais = false;
    try {
        mais = frmLocalizaConsulta::pesquisa(*DmClinica->dsPesquisaConsulta, Session.cliId(), texto);
    } catch (const AppError &e) {
        Dialogs::showMessage(QStringLiteral("Erro na busca: ") + e.message());
        // Leaves before the isEmpty() test, so a failed search is not also reported as one that
        // found nothing.
        return;
    }
    if (DmClinica->dsPesquisaConsulta->isEmpty()) {
        RegistryKit::info(QStringLiteral("Nenhum registro encontrado"));
        editLocalizar->setFocus();
    } else if (mais) {
        // The rows already found stay in the grid; the message only adds that the list is
        // incomplete.
        RegistryKit::info(QStringLiteral("Foram encontradas mais de 500 consultas. Refine a pesquisa."));
        editLocalizar->setFocus();
    }
}
