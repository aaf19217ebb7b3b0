/*
 * Edits one individual fee guide in a modal dialog: its header in plain boxes, its procedure and
 * professional lines in two grids over a single dataset. The first show loads a stored guide, or
 * builds the defaults of a new one, into m_guia; mostra copies that map to the boxes and coleta
 * builds a fresh map back from them. Saving validates that map, writes it through
 * HonorarioGravacao and loads the guide again, so m_guia follows the stored row. Lines need a
 * stored guide, which is why including one saves the header first. A key of 0 in m_chave means the
 * guide isn't stored yet.
 */
#include "frmGuiaHonorarioIndividual.h"

#include "AppError.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntigaConjunto.h"
#include "GuiaAntigaLeitura.h"
#include "GuiaAntigaTela.h"
#include "HonorarioGravacao.h"
#include "ImpHonorario.h"
#include "RegistryKit.h"
#include "ScrollHelpers.h"
#include "Session.h"
#include "frmContratadoExecutante.h"
#include "frmIncluiProcedimentosHonorarios.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmLocalizarPaciente.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using GuiaAntigaTela::codigoDe;
using GuiaAntigaTela::linhaAtual;

namespace {

// Shown by the checks made here on m_guia and also handed to removeLinha as its text, so a line
// operation stopped by the lot reads the same from either place.
const QString kMsgLoteLinhas = QStringLiteral("A guia esta em um lote, retire do lote antes de alterar.");

// Copies the rows of a dataset into a list of maps, in dataset order. A closed dataset gives an
// empty list, the same as one without rows.
QList<QVariantMap> linhas(Dataset &ds)
{
    QList<QVariantMap> l;
    if (!ds.isOpen())
        return l;
    // The walk moves the dataset's own cursor, which the grids and the exclusion of a line also
    // use, so the position is kept and put back afterwards. A negative position means there was no
    // current row to return to.
    const int atual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        l << linhaAtual(ds);
    if (atual >= 0)
        ds.moveTo(atual);
    return l;
}

// The stored codes, in the order of the options given to the radio groups in buildLayout: the
// position is the link between the two. "A" is at index 1 of kAtendimento and so selects
// "Apartamento". Reordering or inserting an option on one side alone would store the wrong code.
const QStringList kRecemNatoHonorario{QStringLiteral("S"), QStringLiteral("N")};
const QStringList kAtendimento{QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("D")};
const QStringList kStatusHonorario{QStringLiteral("N"), QStringLiteral("L")};

} // namespace

// Opens a stored guide by its key. No defaults are passed, since carrega replaces m_guia with the
// row it reads.
TGuiaHonorarioIndividual::TGuiaHonorarioIndividual(const Aberturas::GuiaHonorario3x &abertura, QWidget *parent)
    : TGuiaHonorarioIndividual(abertura.Hon_Codigo, {}, parent)
{
}

// Opens a new guide: key 0, with the operator and the patient as the seed of m_guia. carrega
// completes this seed with the other defaults, and coleta later reads both values from m_guia
// because no box holds them.
TGuiaHonorarioIndividual::TGuiaHonorarioIndividual(const Aberturas::GuiaHonorario3xNova &abertura, QWidget *parent)
    : TGuiaHonorarioIndividual(0,
                               {{QStringLiteral("Op_ID"), abertura.Op_ID},
                                {QStringLiteral("Pac_Codigo"), abertura.Pac_Codigo}},
                               parent)
{
}

// Common construction for both openings. The working set is created before buildLayout, which
// binds the grids and the patient's name to its datasets. No guide is read here; that waits for
// the first showEvent.
TGuiaHonorarioIndividual::TGuiaHonorarioIndividual(qint64 chave, const QVariantMap &nova, QWidget *parent)
    : QDialog(parent), m_chave(chave),
      m_conjunto(std::make_unique<GuiaAntigaConjunto>(GuiaAntigaConjunto::Tipo::Honorario,
                                                      DmClinica->UniConnectionCliente, this)),
      m_guia(nova)
{
    setObjectName(QStringLiteral("TGuiaHonorarioIndividual"));
    setWindowTitle(QStringLiteral("Guia de Honorario Individual"));
    buildLayout();
    connectHandlers();
}

// Defined here, where GuiaAntigaConjunto is a complete type, as the deletion done by the
// unique_ptr requires.
TGuiaHonorarioIndividual::~TGuiaHonorarioIndividual() = default;

// Creates the widgets, lays them out and binds the grids and the patient's name to the working
// set. The other header boxes aren't bound to a dataset: mostra fills them and coleta reads them,
// so a new box must be added to both, and to bloqueia if a locked guide must not change it.
void TGuiaHonorarioIndividual::buildLayout()
{
    auto caixa = [this](const char *nome, int largura) { return Forms::lineEdit(this, nome, largura); };
    auto data = [this](const char *nome) { return Forms::dateEdit(this, nome); };
    QLabel *titulo = Forms::boldLabel(this, QStringLiteral("GUIA DE HONORARIO INDIVIDUAL"), 2);

    editRegANS = caixa("editRegANS", 20);
    editRegANS->setReadOnly(true);
    editNumGuia = caixa("editNumGuia", 20);
    editNumGuiaSol = caixa("editNumGuiaSol", 20);
    editSenha = caixa("editSenha", 20);
    editNumGuiaATribuido = caixa("editNumGuiaATribuido", 20);
    editCat = caixa("editCat", 20);
    editPacNome = caixa("editPacNome", 100);
    editPacNome->setReadOnly(true);
    editExecutadoCNPJ = caixa("editExecutadoCNPJ", 20);
    editExecutado = caixa("editExecutado", 50);
    editExecutadoCnes = caixa("editExecutadoCnes", 10);
    editExecutanteCNPJ = caixa("editExecutanteCNPJ", 20);
    editExecutante = caixa("editExecutante", 50);
    editExecutanteCNES = caixa("editExecutanteCNES", 10);
    editDataInicioFat = data("editDataInicioFat");
    editDataFimfat = data("editDataFimfat");
    editDataEmissao = data("editDataEmissao");
    MemObserv = Forms::plainTextEdit(this, "MemObserv", 60);
    DBText33 = Forms::namedLabel(this, "DBText33");
    lbCodigo = Forms::namedLabel(this, "lbCodigo");
    lbLote = Forms::namedLabel(this, "lbLote");
    lbOperadora = Forms::namedLabel(this, "lbOperadora");
    dbImageLogo = Forms::namedLabel(this, "dbImageLogo");
    dbImageLogo->setFixedSize(145, 58);
    // The order of these captions must stay that of kRecemNatoHonorario, as for the two groups
    // below with kAtendimento and kStatusHonorario; the groups are read and set by index.
    rgRecemNato = GuiaAntigaTela::grupo(this, "rgRecemNato", QStringLiteral("8 - Atendimento do Recem Nato"),
                                        {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
    rgAtendimento = GuiaAntigaTela::grupo(this, "rgAtendimento", QStringLiteral("Atendimento"),
                                          {QStringLiteral("Enfermaria"), QStringLiteral("Apartamento"),
                                           QStringLiteral("Hospital DIA")},
                                          3);
    rbStatusGuiaHon = GuiaAntigaTela::grupo(this, "rbStatusGuiaHon", QStringLiteral("Status da Guia"),
                                            {QStringLiteral("Aguardando"), QStringLiteral("Liberada para Lote")}, 2);

    DBGridProcedimentos = new QTableView(this);
    DBGridProcedimentos->setObjectName(QStringLiteral("DBGridProcedimentos"));
    DBGridProfissionais = new QTableView(this);
    DBGridProfissionais->setObjectName(QStringLiteral("DBGridProfissionais"));
    actIncluir = new QAction(QStringLiteral("Incluir/Alterar procedimento"), this);
    actIncluir->setObjectName(QStringLiteral("actIncluir"));
    actExcluir = new QAction(QStringLiteral("Excluir procedimento"), this);
    actExcluir->setObjectName(QStringLiteral("actExcluir"));
    // Both grids offer the same two actions in their context menu, so a line can be included or
    // excluded from either of them.
    for (QTableView *g : {DBGridProcedimentos, DBGridProfissionais}) {
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        g->addAction(actIncluir);
        g->addAction(actExcluir);
    }

    GuiaAntigaTela::botoes(this, Button1, Button2, btnConImprime, QStringLiteral("Imprimir"), Button3);
    const QString localizar = QStringLiteral("Localizar");
    btnPaciente = Forms::button(this, "btnPaciente", localizar, Forms::BarButtonNoAutoDefault);
    btnLocaliza = Forms::button(this, "btnLocaliza", localizar, Forms::BarButtonNoAutoDefault);

    QHBoxLayout *topo = GuiaAntigaTela::topo(this, dbImageLogo, lbOperadora, titulo, lbCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Lote"), this));
    topo->addWidget(lbLote);

    // the guide's fields scroll on a short screen, so that both line grids keep their rows
    auto *campos = new QWidget(this);
    auto *grade = new QGridLayout(campos);
    grade->setContentsMargins(0, 0, 0, 0);
    auto poe = [&](int linha, int coluna, const QString &rotulo, QWidget *w) {
        Forms::addCaptioned(grade, this, linha, coluna, rotulo, w);
    };
    poe(0, 0, QStringLiteral("1 - Registro ANS"), editRegANS);
    poe(0, 1, QStringLiteral("2 - Nº Guia Prestador"), editNumGuia);
    poe(0, 2, QStringLiteral("3 - Nº Guia de Solicitação:"), editNumGuiaSol);
    poe(0, 3, QStringLiteral("4 - Senha"), editSenha);
    poe(0, 4, QStringLiteral("5 - Nº Guia Atrib. Operadora:"), editNumGuiaATribuido);
    poe(1, 0, QStringLiteral("6 - Nº Cat:"), editCat);
    poe(1, 1, QStringLiteral("7 - Nome:"), Forms::sideBySide(this, editPacNome, btnPaciente));
    grade->addWidget(rgRecemNato, 2, 3, 2, 2);
    poe(2, 0, QStringLiteral("9 - Código na operadora/CNPJ:"), editExecutadoCNPJ);
    poe(2, 1, QStringLiteral("10 - Nome do Hospital/Local:"), Forms::sideBySide(this, editExecutado, btnLocaliza));
    poe(2, 2, QStringLiteral("11 - CNES:"), editExecutadoCnes);
    poe(3, 0, QStringLiteral("12 - Código na operadora/CNPJ:"), editExecutanteCNPJ);
    poe(3, 1, QStringLiteral("13 - Nome do Contratado"), editExecutante);
    poe(3, 2, QStringLiteral("14 - CNES:"), editExecutanteCNES);
    poe(4, 0, QStringLiteral("15 - Data de Inicio do Faturamento"), editDataInicioFat);
    poe(4, 1, QStringLiteral("16 - Data Final do Faturamento"), editDataFimfat);
    poe(4, 2, QStringLiteral("39 - Emissão"), editDataEmissao);
    grade->addWidget(rgAtendimento, 8, 3, 2, 1);
    grade->addWidget(rbStatusGuiaHon, 8, 4, 2, 1);

    auto *rodape = new QHBoxLayout;
    auto *obs = new QLabel(QStringLiteral("37 - Observação\n/Justificativa (Máx. 250 Carac.)"), this);
    obs->setBuddy(MemObserv);
    rodape->addWidget(obs);
    rodape->addWidget(MemObserv, 1);
    rodape->addWidget(new QLabel(QStringLiteral("38-Valor total dos honorários"), this));
    rodape->addWidget(DBText33);

    QHBoxLayout *botoes = GuiaAntigaTela::barra({Button1, Button2, btnConImprime, Button3});

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(Forms::verticalScroll(this, campos));
    principal->addWidget(
        new QLabel(QStringLiteral("Clique com o botão direito do mouse na lista abaixo para mais opções"), this));
    principal->addWidget(DBGridProcedimentos, 1);
    principal->addWidget(DBGridProfissionais, 1);
    principal->addLayout(rodape);
    principal->addLayout(botoes);

    // Both grids show the same dataset with different columns, so there is one current line
    // between them, and that is the one ExcluirProcedimento removes.
    auto *g1 = new DatasetGrid(DBGridProcedimentos, m_conjunto->linhas, this);
    g1->setColumns(GuiaAntigaTela::colunasProcedimentos(QStringLiteral("Hon_Seq"), QStringLiteral("Con_Repasse"),
                                                        QStringLiteral("Tem repasse.")));
    auto *g2 = new DatasetGrid(DBGridProfissionais, m_conjunto->linhas, this);
    g2->setColumns(GuiaAntigaTela::colunasProfissionais(QStringLiteral("Hon_Seq"), QStringLiteral("Hon_CodOpCPF")));
    // the guide's patient, from the working set (shown only: the search button chooses another)
    auto *paciente = new DataLink(m_conjunto->paciente, this);
    paciente->setAutoEdit(false);
    paciente->bind(editPacNome, QStringLiteral("Pac_Nome"))->setReadOnly(true);
    Forms::keepRows(DBGridProcedimentos, 3);
    Forms::keepRows(DBGridProfissionais, 3);
    // Taken at the end, once the layout holds all the widgets; earlier the hint would leave out
    // whatever was added later.
    const QSize natural = sizeHint();
    Forms::resizeWithin(this, natural.width(), natural.height());
}

void TGuiaHonorarioIndividual::connectHandlers()
{
    using T = TGuiaHonorarioIndividual;
    GuiaAntigaTela::ligaBotoes(this);
    Forms::connectHandler(btnPaciente, &QPushButton::clicked, this, &T::btnPacienteClick);
    Forms::connectHandler(btnLocaliza, &QPushButton::clicked, this, &T::btnLocalizaClick);
    Forms::connectHandler(actIncluir, &QAction::triggered, this, &T::IncluirProcedimento);
    Forms::connectHandler(actExcluir, &QAction::triggered, this, &T::ExcluirProcedimento);
}

// Loads the guide on the first show and then decides whether it can be edited. The flag is set
// before loading because Qt sends a show event again when a hidden or minimized window returns,
// and a second load would write over what the user has typed.
void TGuiaHonorarioIndividual::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Forms::guarded([this] { TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados da guia ..."),
                                                           [this] { carrega(); }); });
    // carrega has filled m_guia by now. Finalized is tested before the lot, so a guide in both
    // conditions gets one message, the first. A new guide has neither column in its map: the
    // values read as "" and 0, and it stays editable.
    const QString fim = m_guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed();
    if (fim == QLatin1String("F")) {
        RegistryKit::info(QStringLiteral("Esta guia já se encontra finalizada."));
        bloqueia(true);
    } else if (m_guia.value(QStringLiteral("Hon_Lote")).toLongLong() > 0) {
        RegistryKit::info(QStringLiteral("Esta guia já se encontra em um lote, para alterar, remova do lote."));
        bloqueia(true);
    } else {
        bloqueia(false);
    }
}

// Enables or disables the editing controls together. Printing, "Cancelar" and "Fechar" are left
// out of the list and stay usable on a locked guide. The state of Button1 also serves as the
// lock's flag: Button3Click reads it to know whether to save.
void TGuiaHonorarioIndividual::bloqueia(bool travada)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             Button1, btnPaciente, editNumGuia, editNumGuiaSol, editSenha, editNumGuiaATribuido, editCat,
             rgRecemNato, editExecutadoCNPJ, editExecutado, editExecutadoCnes, editExecutanteCNPJ, editExecutante,
             editExecutanteCNES, editDataInicioFat, editDataFimfat, MemObserv, editDataEmissao, rgAtendimento,
             rbStatusGuiaHon})
        w->setEnabled(!travada);
    actIncluir->setEnabled(!travada);
    actExcluir->setEnabled(!travada);
}

// Fills m_guia and the working set, then shows them. It runs on the first show and again after
// each successful save, when m_chave already holds the key, so a guide just inserted takes the
// stored branch the second time.
void TGuiaHonorarioIndividual::carrega()
{
    const qint64 cli = Session.cliId();
    if (m_chave > 0) {
        // The key is looked up together with the clinic's id, and an opening that fails stops here
        // with an exception, before m_guia or the boxes are touched.
        if (!m_conjunto->abre(cli, m_chave))
            throw AppError(QStringLiteral("A guia não foi encontrada."));
        m_guia = linhaAtual(*m_conjunto->guia);
    } else {
        // a new guide: the opener's defaults, the clinic as executant, today, "Aguardando"
        const QDate hoje = Clock::now().date();
        // Starts from the seed of the opening, so Op_ID and Pac_Codigo survive, and adds the
        // defaults over it.
        QVariantMap g = m_guia;
        g[QStringLiteral("Cli_ID")] = cli;
        g[QStringLiteral("Hon_DataInicioFat")] = hoje;
        g[QStringLiteral("Hon_DataFinalFat")] = hoje;
        g[QStringLiteral("Hon_DataEmissao")] = hoje;
        g[QStringLiteral("Hon_TotalGuia")] = 0.0;
        g[QStringLiteral("Hon_LiberaLote")] = QStringLiteral("N");
        g[QStringLiteral("Con_Tipo")] = QStringLiteral("N");
        if (DmClinica->dsEmpresa->isOpen()) {
            // Cut to 50 characters here and to 20 for the document below: a clinic name of 60
            // characters keeps its first 50.
            g[QStringLiteral("Hon_ContratadoExecutante")] =
                DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString().left(50);
            g[QStringLiteral("Hon_ContratadoExecutanteCNPJ")] =
                DmClinica->dsEmpresa->value(QStringLiteral("Cli_CNPJ_CPF")).toString().left(20);
        }
        m_guia = g;
        // Must come before the operator is read just below, since this call opens the working set
        // for the operator and patient of the new guide.
        m_conjunto->abreNova(cli, g.value(QStringLiteral("Op_ID")).toLongLong(), g.value(QStringLiteral("Pac_Codigo")));
        const CatalogDataset &op = *m_conjunto->operadora;
        // the executant: the clinic's code at the operator when it has one, its CNPJ otherwise
        const QString codOP = op.isEmpty() ? QString() : op.value(QStringLiteral("Op_CodOP")).toString().trimmed();
        // Replaces the clinic's document set above only when the operator's row has a code that
        // isn't blank. With Op_CodOP " 4521 " the box gets "4521"; with blanks or no operator row,
        // the document stays.
        if (!codOP.isEmpty())
            m_guia[QStringLiteral("Hon_ContratadoExecutanteCNPJ")] = codOP.left(20);
        if (DmClinica->dsEmpresa->isOpen())
            m_guia[QStringLiteral("Hon_ContratadoExecutanteCNES")] =
                DmClinica->dsEmpresa->value(QStringLiteral("Cli_RegANS")).toString();
    }
    mostra(m_guia);
}

// Writes the given map to the boxes. The patient's name isn't set here because its box follows the
// working set's patient through the DataLink. A column absent from the map reads as empty text,
// which clears its box.
void TGuiaHonorarioIndividual::mostra(const QVariantMap &g)
{
    auto t = [&](const char *c) { return g.value(QLatin1String(c)).toString(); };
    editNumGuia->setText(t("Hon_NumGuia"));
    editNumGuiaSol->setText(t("Hon_NumGuiaSol"));
    editSenha->setText(t("Hon_Senha"));
    editNumGuiaATribuido->setText(t("Hon_NumGuiaATribuido"));
    editCat->setText(t("Pac_Matricula"));
    editExecutadoCNPJ->setText(t("Hon_ContratadoExecutadoCNPJ"));
    editExecutado->setText(t("Hon_ContratadoExecutado"));
    editExecutadoCnes->setText(t("Hon_ContratadoExecutadoCnes"));
    editExecutanteCNPJ->setText(t("Hon_ContratadoExecutanteCNPJ"));
    editExecutante->setText(t("Hon_ContratadoExecutante"));
    editExecutanteCNES->setText(t("Hon_ContratadoExecutanteCNES"));
    editDataInicioFat->setDate(g.value(QStringLiteral("Hon_DataInicioFat")).toDate());
    editDataFimfat->setDate(g.value(QStringLiteral("Hon_DataFinalFat")).toDate());
    editDataEmissao->setDate(g.value(QStringLiteral("Hon_DataEmissao")).toDate());
    MemObserv->setPlainText(t("Hon_ObservacaoGuia"));
    // Turns the stored code into an option's position: "S" gives 0 and "N" gives 1. An empty or
    // unknown code gives -1, which the rest of the dialog treats as no choice made. The trim lets
    // a code padded with blanks still match.
    rgRecemNato->setItemIndex(int(kRecemNatoHonorario.indexOf(t("Hon_RecemNato").trimmed())));
    rgAtendimento->setItemIndex(int(kAtendimento.indexOf(t("Hon_Atendimento").trimmed())));
    rbStatusGuiaHon->setItemIndex(int(kStatusHonorario.indexOf(t("Hon_LiberaLote").trimmed())));
    lbCodigo->setText(m_chave > 0 ? QString::number(m_chave) : QString());
    lbLote->setText(t("Hon_Lote"));
    editRegANS->setText(GuiaAntigaTela::mostraOperadora(*m_conjunto->operadora, lbOperadora, dbImageLogo));
    DBText33->setText(Forms::textoMoeda(DinheiroBanco::le(g.value(QStringLiteral("Hon_TotalGuia")))));
}

// Builds the map to be written from the boxes, without changing m_guia. Only columns put here
// reach the save, so the lot, for instance, isn't sent back with the header.
QVariantMap TGuiaHonorarioIndividual::coleta() const
{
    QVariantMap g;
    auto t = [](const QLineEdit *e) { return QVariant(e->text().trimmed()); };
    // Two ways to send an empty box: t gives an empty string, tn gives a null of string type. With
    // only blanks typed, Hon_NumGuiaSol goes as "" while Hon_NumGuia goes as null. Check which one
    // a column expects before changing its helper.
    auto tn = [](const QLineEdit *e) {
        const QString s = e->text().trimmed();
        return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
    };
    // The patient and the operator have no editable box; they come from m_guia, where
    // btnPacienteClick puts the chosen patient.
    g[QStringLiteral("Pac_Codigo")] = m_guia.value(QStringLiteral("Pac_Codigo"));
    g[QStringLiteral("Op_ID")] = m_guia.value(QStringLiteral("Op_ID"));
    g[QStringLiteral("Hon_NumGuia")] = tn(editNumGuia);
    g[QStringLiteral("Hon_NumGuiaSol")] = t(editNumGuiaSol);
    g[QStringLiteral("Hon_Senha")] = tn(editSenha);
    g[QStringLiteral("Hon_NumGuiaATribuido")] = tn(editNumGuiaATribuido);
    g[QStringLiteral("Pac_Matricula")] = t(editCat);
    g[QStringLiteral("Hon_ContratadoExecutadoCNPJ")] = t(editExecutadoCNPJ);
    g[QStringLiteral("Hon_ContratadoExecutado")] = t(editExecutado);
    g[QStringLiteral("Hon_ContratadoExecutadoCnes")] = tn(editExecutadoCnes);
    g[QStringLiteral("Hon_ContratadoExecutanteCNPJ")] = t(editExecutanteCNPJ);
    g[QStringLiteral("Hon_ContratadoExecutante")] = t(editExecutante);
    g[QStringLiteral("Hon_ContratadoExecutanteCNES")] = tn(editExecutanteCNES);
    g[QStringLiteral("Hon_DataInicioFat")] = editDataInicioFat->date();
    g[QStringLiteral("Hon_DataFinalFat")] = editDataFimfat->date();
    g[QStringLiteral("Hon_DataEmissao")] = editDataEmissao->date();
    // Unlike the line boxes, this text isn't trimmed: it becomes null only when completely empty,
    // and line breaks or blanks at its ends are kept.
    const QString obs = MemObserv->toPlainText();
    g[QStringLiteral("Hon_ObservacaoGuia")] = obs.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(obs);
    const QString rn = codigoDe(kRecemNatoHonorario, rgRecemNato->itemIndex());
    g[QStringLiteral("Hon_RecemNato")] = rn.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(rn);
    g[QStringLiteral("Hon_Atendimento")] = codigoDe(kAtendimento, rgAtendimento->itemIndex());
    g[QStringLiteral("Hon_LiberaLote")] = codigoDe(kStatusHonorario, rbStatusGuiaHon->itemIndex());
    // Sent for a new guide only. On a stored one the total is left out of the map, so that saving
    // the header doesn't send a zero over the sum of its lines.
    if (m_chave == 0) {
        g[QStringLiteral("Hon_TotalGuia")] = 0.0;
        g[QStringLiteral("Con_Tipo")] = QStringLiteral("N");
    }
    return g;
}

// Validates, writes and reloads; returns true only when the guide was written and loaded again.
// Each false return has already shown its reason, so callers need no message of their own. Errors
// thrown by the write or the reload aren't caught here.
bool TGuiaHonorarioIndividual::salva()
{
    const QVariantMap g = coleta();
    // The patient's name is passed apart from the map because coleta carries only the patient's
    // code.
    if (const auto falha = HonorarioGravacao::verificaCabecalho(g, editPacNome->text())) {
        RegistryKit::info(falha->mensagem);
        // Takes the refused column to the box that gets the focus. A column missing from this
        // table gives a null pointer and the focus stays where it is, so a new header rule needs
        // its entry here.
        const QHash<QString, QWidget *> caixas{
            {QStringLiteral("Pac_Nome"), editPacNome},
            {QStringLiteral("Pac_Matricula"), editCat},
            {QStringLiteral("Hon_NumGuiaSol"), editNumGuiaSol},
            {QStringLiteral("Hon_Atendimento"), rgAtendimento},
            {QStringLiteral("Hon_ContratadoExecutado"), editExecutado},
            {QStringLiteral("Hon_ContratadoExecutadoCNPJ"), editExecutadoCNPJ},
            {QStringLiteral("Hon_ContratadoExecutadoCnes"), editExecutadoCnes},
            {QStringLiteral("Hon_ContratadoExecutante"), editExecutante},
            {QStringLiteral("Hon_ContratadoExecutanteCNPJ"), editExecutanteCNPJ},
            {QStringLiteral("Hon_ContratadoExecutanteCNES"), editExecutanteCNES},
            {QStringLiteral("Hon_LiberaLote"), rbStatusGuiaHon},
        };
        if (QWidget *w = caixas.value(falha->coluna))
            w->setFocus();
        return false;
    }
    if (const auto falha = HonorarioGravacao::confereObservacao(g)) {
        RegistryKit::info(falha->mensagem);
        MemObserv->setFocus();
        return false;
    }
    HonorarioGravacao::Salvamento s;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Salvando dados ..."), [&] {
        DbConnection &conn = *DmClinica->UniConnectionCliente;
        // The key decides between inserting and updating. g was collected with the same m_chave,
        // so the defaults that coleta adds for a new guide go with the insertion.
        s = m_chave == 0 ? HonorarioGravacao::salvaNova(conn, Session.cliId(), g)
                         : HonorarioGravacao::salva(conn, Session.cliId(), m_chave, g);
    });
    if (!s.gravada()) {
        RegistryKit::info(s.recusa);
        return false;
    }
    // Set before the reload, which needs it to find the row. It also means that if the reload
    // fails after an insertion, the next "Salvar" updates that guide instead of inserting a second
    // one.
    m_chave = s.chave;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados da guia ..."), [this] { carrega(); });
    return true;
}

void TGuiaHonorarioIndividual::Button1Click()
{
    salva();
}

// Rewrites the boxes from m_guia, the last loaded state, without going back to the database.
void TGuiaHonorarioIndividual::Button2Click()
{
    mostra(m_guia);
    RegistryKit::info(QStringLiteral("Alterações descartadas."));
}

// Closing also saves: with "Salvar" enabled, salva runs first and shows its own messages. On a
// locked guide the button is disabled and nothing is written. The dialog always ends as rejected,
// so the opener can't tell from the result whether something was saved.
void TGuiaHonorarioIndividual::Button3Click()
{
    if (Button1->isEnabled())
        Forms::guarded([this] { salva(); });
    reject();
}

// Brings the grids and the total up to date after a change in the lines. It doesn't call carrega,
// because that would pass through mostra and write over header text not saved yet.
void TGuiaHonorarioIndividual::mostraTotal()
{
    // the lines and the stored row again; the patient chosen and the boxes stay as they are
    m_conjunto->linhas->refreshOrOpen();
    if (m_chave > 0 && m_conjunto->guia->isOpen())
        m_conjunto->guia->refresh();
    if (m_chave > 0 && m_conjunto->guia->isOpen() && !m_conjunto->guia->isEmpty()) {
        const QVariantMap guardada = linhaAtual(*m_conjunto->guia);
        // Only these two columns are copied from the stored row. The lot is taken along with the
        // total so that the checks before the next inclusion or exclusion see a guide that entered
        // a lot in the meantime.
        m_guia[QStringLiteral("Hon_TotalGuia")] = guardada.value(QStringLiteral("Hon_TotalGuia"));
        m_guia[QStringLiteral("Hon_Lote")] = guardada.value(QStringLiteral("Hon_Lote"));
        DBText33->setText(Forms::textoMoeda(DinheiroBanco::le(guardada.value(QStringLiteral("Hon_TotalGuia")))));
    }
}

// Saves the header and then opens the procedures editor on the stored guide. The save comes first
// because the lines need the guide's key, and because m_guia, which supplies the date and the type
// of care below, is renewed by it.
void TGuiaHonorarioIndividual::IncluirProcedimento()
{
    const bool salvou = salva();
    // Tested before the result of the save: a new guide that was refused gets this explanation
    // after the specific message from salva. A stored guide that was refused leaves silently just
    // below, its reason already shown.
    if (m_chave == 0) {
        RegistryKit::info(
            QStringLiteral("Antes de incluir um procedimento, preencha todo o cabeçalho da guia e salve."));
        return;
    }
    if (!salvou)
        return;
    if (rgAtendimento->itemIndex() < 0) {
        RegistryKit::info(QStringLiteral("Antes de incluir um procedimento, informe se o atendimento foi em "
                                         "enfermaria ou apartamento."));
        rgAtendimento->setFocus();
        return;
    }
    if (m_guia.value(QStringLiteral("Hon_Lote")).toLongLong() > 0) {
        RegistryKit::info(kMsgLoteLinhas);
        return;
    }
    // The values come from m_guia, just reloaded, rather than from the boxes. The working set is
    // lent as a plain pointer and still belongs to this dialog.
    frmIncluiProcedimentosHonorarios::abre(
        this, {m_chave, m_guia.value(QStringLiteral("Op_ID")).toLongLong(),
               m_guia.value(QStringLiteral("Hon_DataInicioFat")).toDate(),
               m_guia.value(QStringLiteral("Hon_Atendimento")).toString(), m_conjunto.get()});
    mostraTotal();
}

// Removes the current line after the checks and the user's confirmation. Unlike the inclusion, it
// doesn't save the header, so text typed in the boxes stays pending.
void TGuiaHonorarioIndividual::ExcluirProcedimento()
{
    CatalogDataset &l = *m_conjunto->linhas;
    if (!l.isOpen() || l.isEmpty() || l.recNo() < 0)
        return;
    // The transfer is checked on the line and the lot on the guide, both before the question, so
    // the user isn't asked to confirm something that would be refused at once.
    if (l.value(QStringLiteral("Con_Repasse")).toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida."));
        return;
    }
    if (m_guia.value(QStringLiteral("Hon_Lote")).toLongLong() > 0) {
        RegistryKit::info(kMsgLoteLinhas);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    GuiaAntigaAlteracao::Resultado r;
    try {
        // m_guia may be older than the stored row, so the check above isn't the last word:
        // removeLinha can still refuse, and its answer is handled below.
        r = HonorarioGravacao::removeLinha(*DmClinica->UniConnectionCliente, Session.cliId(), m_chave,
                                           l.value(QStringLiteral("Hon_ProCodigo")).toLongLong(), kMsgLoteLinhas);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir."));
        mostraTotal();
        return;
    }
    // Refreshed before looking at the answer, so that even after a refusal the grids and the total
    // show what is stored when the message appears. The failure path above does the same.
    mostraTotal();
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    RegistryKit::info(QStringLiteral("Procedimento excluído."));
}

// Prints from the stored guide: the header is read by key, not from the boxes, so typing that
// wasn't saved doesn't appear on paper. A guide without a key has nothing to read and leaves
// without a message.
void TGuiaHonorarioIndividual::btnConImprimeClick()
{
    if (m_chave == 0)
        return;
    const QVariantMap fonte =
        GuiaAntigaLeitura::impressaoHonorario(*DmClinica->UniConnectionCliente, Session.cliId(), m_chave);
    if (fonte.isEmpty())
        return;
    // linhas returns the cursor to where it found it; with this call before it, printing ends with
    // the first line as the current one.
    m_conjunto->linhas->first();
    TTISSImpHonorario imp(fonte, linhas(*m_conjunto->linhas));
    imp.preview(this);
}

// Chooses another patient for the guide. The search dialog and this method communicate through the
// shared dataset dsVestrelPaciente: it is opened beforehand on the current patient's name, and its
// current row afterwards is the patient taken.
void TGuiaHonorarioIndividual::btnPacienteClick()
{
    const qint64 cli = Session.cliId();
    CatalogDataset &busca = *DmClinica->dsVestrelPaciente;
    const CatalogDataset &atual = *m_conjunto->paciente;
    if (atual.isOpen() && !atual.isEmpty()) {
        busca.close();
        busca.setParam("pCliID", cli);
        busca.setParam("pPacNome", atual.value(QStringLiteral("Pac_Nome")));
        busca.setParam("pPacStatus", QStringLiteral("A"));
        busca.open();
    }
    Forms::execModal(new TLocalizarPaciente(this));
    if (!busca.isOpen() || busca.isEmpty())
        return;
    const QVariant pac = busca.value(QStringLiteral("Pac_Codigo"));
    // Renews the working set's patient, from which the name box and the card number below are
    // read. The new code goes to m_guia and reaches the database only at the next save.
    m_conjunto->trocaPaciente(cli, pac);
    const CatalogDataset &guiaPac = *m_conjunto->paciente;
    m_guia[QStringLiteral("Pac_Codigo")] = pac;
    // The card number is copied only when the patient's Op_CodOP equals the guide's Op_ID. With 12
    // on both sides the box gets the patient's number; with 12 and 30 it keeps what it had.
    if (guiaPac.value(QStringLiteral("Op_CodOP")).toLongLong() == m_guia.value(QStringLiteral("Op_ID")).toLongLong())
        editCat->setText(guiaPac.value(QStringLiteral("Pac_Matricula")).toString());
    // Index 1 is "N" in kRecemNatoHonorario. It fills in only a missing choice; an answer already
    // given stays.
    if (rgRecemNato->itemIndex() < 0)
        rgRecemNato->setItemIndex(1);
}

// Fills the three boxes of the place where the service was performed from the chosen contractor.
// The callback ignores the dialog's result code and relies on UtilizaContratadoNaGuia. Only the
// boxes change, so "Cancelar" brings back the values of m_guia until the guide is saved.
void TGuiaHonorarioIndividual::btnLocalizaClick()
{
    Forms::execModal(new TContratadoExecutante(this), [this](TContratadoExecutante &c, int) {
        if (!c.UtilizaContratadoNaGuia())
            return;
        const CatalogDataset &ds = *DmClinica->dsContratadoSADT;
        editExecutado->setText(ds.value(QStringLiteral("nomeContratado")).toString());
        editExecutadoCNPJ->setText(ds.value(QStringLiteral("codigoOperadoraCNPJ")).toString());
        editExecutadoCnes->setText(ds.value(QStringLiteral("cnesContratado")).toString());
    });
}
