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

namespace {

QString colunas()
{
    return QStringLiteral(
        "C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, C.Pac_Codigo, C.Con_Tipo, "
        "C.Op_ID, C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, C.Con_Data_Horario, P.Pac_Nome, "
        "P.Pac_Fone1, P.Pac_Fone2, O.Op_Nome, M.Med_Nome ");
}

} // namespace

// By patient: the patients of the clinic whose name matches drive the search (a leading
// wildcard cannot use the name index, and the clinic's patients are far fewer than its
// appointments); each one's appointments come from the patient index of consulta. By date: the
// clinic's appointments are read newest first from their date index, each one's patient checked,
// until the limit is reached.
QString frmLocalizaConsulta::sqlPesquisa(Percurso percurso)
{
    const QString juncoes = QStringLiteral(
        "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID "
        "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID=C.Med_ID "
        "WHERE C.Cli_ID=:pCliID AND C.Con_Status<>:pConStatus AND P.Pac_Nome LIKE :pPacNome "
        "ORDER BY C.Con_Data DESC, C.Con_Hora DESC LIMIT :pLimite");
    if (percurso == Percurso::PorData)
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + colunas()
            + QStringLiteral("FROM vestrel35_clientes.consulta C FORCE INDEX (ix_consulta_data) "
                             "JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo=C.Pac_Codigo AND P.Cli_ID=C.Cli_ID ")
            + juncoes;
    return QStringLiteral("SELECT STRAIGHT_JOIN ") + colunas()
        + QStringLiteral("FROM vestrel35_clientes.cad_paciente P "
                         "JOIN vestrel35_clientes.consulta C ON C.Cli_ID=P.Cli_ID AND C.Pac_Codigo=P.Pac_Codigo ")
        + juncoes;
}

QString frmLocalizaConsulta::padraoPesquisa(const QString &texto)
{
    const QString t = Dataset::escapeLike(texto) + QLatin1Char('%');
    return texto.size() < 3 ? t : QLatin1Char('%') + t;
}

frmLocalizaConsulta::Percurso frmLocalizaConsulta::percursoPara(DbConnection &conn, qint64 cliId, const QString &padrao)
{
    Dataset conta(&conn);
    conta.setSql(QStringLiteral("SELECT COUNT(*) AS total, COUNT(IF(Pac_Nome LIKE :pPacNome, 1, NULL)) AS achados "
                                "FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=:pCliID"));
    conta.setParam(QStringLiteral("pCliID"), cliId);
    conta.setParam(QStringLiteral("pPacNome"), padrao);
    conta.open();
    const qint64 total = conta.value(QStringLiteral("total")).toLongLong();
    const qint64 achados = conta.value(QStringLiteral("achados")).toLongLong();
    return achados > 0 && achados * 100 >= total ? Percurso::PorData : Percurso::PorPaciente;
}

bool frmLocalizaConsulta::pesquisa(Dataset &ds, qint64 cliId, const QString &texto)
{
    const QString padrao = padraoPesquisa(texto);
    ds.close();
    ds.setFiltered(false);
    ds.setFilterPredicate({});
    ds.setSql(sqlPesquisa(percursoPara(*ds.connection(), cliId, padrao)));
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.setParam(QStringLiteral("pConStatus"), QStringLiteral("Z")); // no appointment has it: every status
    ds.setParam(QStringLiteral("pPacNome"), padrao);
    ds.setParam(QStringLiteral("pLimite"), LimiteConsultas + 1); // one more tells that there are more
    ds.open();
    if (ds.recordCount() <= LimiteConsultas)
        return false;
    // The row past the limit only told that there are more: it is not listed.
    ds.last();
    const QVariant alem = ds.value(QStringLiteral("Con_Codigo"));
    ds.setFilterPredicate([alem](const DatasetRow &r) { return r.value(QStringLiteral("Con_Codigo")) != alem; });
    ds.setFiltered(true);
    ds.first();
    return true;
}

TLocalizaConsulta::TLocalizaConsulta(const Aberturas::LocalizaConsulta &abertura, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TLocalizaConsulta"));
    setWindowTitle(QStringLiteral("Localizar Consulta"));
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
    const QList<std::pair<QString, QString>> textos = {
        {QStringLiteral("H"), QStringLiteral("Horário Livre")}, {QStringLiteral("A"), QStringLiteral("Agendado")},
        {QStringLiteral("J"), QStringLiteral("Confirmado")},    {QStringLiteral("F"), QStringLiteral("Falta")},
        {QStringLiteral("P"), QStringLiteral("Presente")},      {QStringLiteral("R"), QStringLiteral("Realizado")},
        {QStringLiteral("C"), QStringLiteral("Cancelado")},     {QStringLiteral("T"), QStringLiteral("Transferido")},
        {QStringLiteral("E"), QStringLiteral("Em Espera")}};
    for (const auto &[letra, texto] : textos) {
        auto *l = new QLabel(texto, this);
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
        return cores.contains(s) ? cores.value(s) : RowColors{QColor(Qt::white), QColor(Qt::black)};
    });

    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &TLocalizaConsulta::pesquisar);
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, &TLocalizaConsulta::pesquisar);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 560);
}

void TLocalizaConsulta::pesquisar()
{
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
        return;
    }
    if (DmClinica->dsPesquisaConsulta->isEmpty()) {
        RegistryKit::info(QStringLiteral("Nenhum registro encontrado"));
        editLocalizar->setFocus();
    } else if (mais) {
        RegistryKit::info(QStringLiteral("Foram encontradas mais de 500 consultas. Refine a pesquisa."));
        editLocalizar->setFocus();
    }
}
