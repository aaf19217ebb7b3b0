/*
 * Builds the settings form in code and moves its values between the widgets, the database rows,
 * the session and the local settings file. Check boxes travel as lists of marks matched by
 * position, so the order of the boxes is part of the stored data. The archive values are shown
 * from Session and go back there only after a connection with the same four values, which ties the
 * test button to the save button. Saving runs in a fixed order: database rows, session values,
 * settings file, then the message; an exception at one step skips the rest.
 */
#include "frmConfiguracoes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AppError.h"
#include "ConexoesPrograma.h"
#include "ConfiguracoesClinica.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "LocalSettings.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace {

const QString kCaptionConfiguracoes = QStringLiteral("VESTREL DIZEZURI");
const QString kSemAdobe = QStringLiteral("O caminho do adobe reader não foi definido.");

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Names count from 1 while the list counts from 0: with the prefix "ckbFornecedor", index 0 is the
// box ckbFornecedor1. The returned order is the order of the texts, and the marks are loaded and
// saved in it.
QList<QCheckBox *> addBoxes(const QStringList &texts, const QString &prefix, QWidget *parent, QVBoxLayout *layout)
{
    QList<QCheckBox *> boxes;
    for (int i = 0; i < texts.size(); ++i) {
        auto *box = new QCheckBox(texts.at(i), parent);
        box->setObjectName(prefix + QString::number(i + 1));
        layout->addWidget(box);
        boxes << box;
    }
    return boxes;
}

// A complete dotted IPv4 address (each part 0 to 255).
const QRegularExpression &ipv4()
{
    static const QRegularExpression re(QStringLiteral(
        "^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"));
    return re;
}

// Needed besides the validator, which lets unfinished text such as "192.168." stand in the field
// while it is typed; text() returns that as it is.
bool isIPv4(const QString &text)
{
    return ipv4().match(text).hasMatch();
}

} // namespace

// Only builds the widgets and connects the buttons. No database or session value is read here;
// that waits for the first show, so a form that is never shown loads nothing.
TConfiguracoes::TConfiguracoes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    setWindowFlag(Qt::FramelessWindowHint);

    auto *main = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("CONFIGURAÇÕES"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont tf = titulo->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 6);
    titulo->setFont(tf);
    main->addWidget(titulo);

    auto *buttons = new QHBoxLayout;
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    buttons->addWidget(btnCancelar);
    buttons->addWidget(btnSalvar);
    buttons->addStretch();
    main->addLayout(buttons);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1, 1);

    // "Cadastro de Pacientes"
    auto *pacientes = new QWidget;
    // The page is made without a parent; addTab hands it to the tab widget, which then owns it.
    // The other two pages work the same way.
    pacientes->setObjectName(QStringLiteral("tsPacientes"));
    auto *lp = new QVBoxLayout(pacientes);
    lp->addWidget(
        wrappedLabel(QStringLiteral("Ao marcar as opções abaixo, os campos serão obrigatórios no cadastro do "
                                    "paciente nas seguintes situações: 1 ao colocar o status da consulta como "
                                    "PRESENTE ou 2 como REALIZADO."),
                     pacientes));
    // The position of a text decides which mark it stands for: CPF is the first and Convênio the
    // eleventh. Moving or inserting a text in the middle would give the marks already stored to
    // other fields; the same holds for the other two lists.
    ckbPaciente = addBoxes(
        {QStringLiteral("CPF caso seja estrangeiro, a opção estará disponível em frente ao CPF"), QStringLiteral("RG"),
         QStringLiteral("Sexo"), QStringLiteral("Data de Nascimento"), QStringLiteral("Cartão nacional de saúde"),
         QStringLiteral("Nome do Pai"), QStringLiteral("Nome da Mãe"), QStringLiteral("Estado Civil"),
         QStringLiteral("E-mail"), QStringLiteral("Endereço"),
         QStringLiteral("Convênio caso seja Particular, selecione uma operadora particular cadastrada")},
        QStringLiteral("ckbPaciente"), pacientes, lp);
    lp->addWidget(
        wrappedLabel(QStringLiteral("Campos obrigatórios por padrão Nome do Paciente e Telefone 1"), pacientes));
    lp->addStretch();
    PageControl1->addTab(pacientes, QStringLiteral("Cadastro de Pacientes"));

    // "Cadastro de Fornecedores"
    auto *fornecedores = new QWidget;
    fornecedores->setObjectName(QStringLiteral("tsFornecedores"));
    auto *lf = new QVBoxLayout(fornecedores);
    lf->addWidget(wrappedLabel(QStringLiteral("Ao marcar as opções abaixo, os campos serão obrigatórios no cadastro do "
                                              "fornecedor"),
                               fornecedores));
    ckbFornecedor = addBoxes(
        {QStringLiteral("CNPJ"), QStringLiteral("Telefone 1"), QStringLiteral("E-Mail"), QStringLiteral("Endereço")},
        QStringLiteral("ckbFornecedor"), fornecedores, lf);
    lf->addWidget(wrappedLabel(QStringLiteral("Campos obrigatórios por padrão Nome do Fornecedor"), fornecedores));
    lf->addStretch();
    PageControl1->addTab(fornecedores, QStringLiteral("Cadastro de Fornecedores"));

    // "Configurações do Sistema"
    auto *sistema = new QWidget;
    sistema->setObjectName(QStringLiteral("tsSistema"));
    auto *ls = new QVBoxLayout(sistema);

    auto *adobe = new QGroupBox(sistema);
    adobe->setObjectName(QStringLiteral("PanAdobe"));
    auto *la = new QVBoxLayout(adobe);
    la->addWidget(
        wrappedLabel(QStringLiteral("Localizar o Adobe Acrobat reader DC necessário para assinar digitalmente "
                                    "Atestados, Receituários e outros  documentos no sistema."),
                     adobe));
    auto *adobeLine = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Localizar"), adobe);
    Button1->setObjectName(QStringLiteral("Button1"));
    lbCaminhoAdobe = new QLabel(adobe);
    lbCaminhoAdobe->setObjectName(QStringLiteral("lbCaminhoAdobe"));
    adobeLine->addWidget(Button1);
    adobeLine->addWidget(lbCaminhoAdobe, 1);
    la->addLayout(adobeLine);
    ls->addWidget(adobe);

    auto *arquivo = new QGroupBox(sistema);
    arquivo->setObjectName(QStringLiteral("PanArquivo"));
    auto *lq = new QVBoxLayout(arquivo);
    lq->addWidget(wrappedLabel(QStringLiteral("Configurações do sistema de arquivo local: (Necessário ter contratado o "
                                              "serviço de arquivamento local) (Favor não alterar estas configurações, "
                                              "somente um técnico poderá fazê-la)"),
                               arquivo));
    auto *grid = new QGridLayout;
    editIPServidor = new QLineEdit(arquivo);
    editIPServidor->setObjectName(QStringLiteral("editIPServidor"));
    // Fifteen characters is the longest dotted address, 255.255.255.255.
    editIPServidor->setMaxLength(15);
    // Only an address can be typed: four parts of 0 to 255.
    editIPServidor->setValidator(new QRegularExpressionValidator(ipv4(), editIPServidor));
    editBancoDados = new QLineEdit(arquivo);
    editBancoDados->setObjectName(QStringLiteral("editBancoDados"));
    editUsuario = new QLineEdit(arquivo);
    editUsuario->setObjectName(QStringLiteral("editUsuario"));
    // The user name is masked like the password, so neither can be read on the screen.
    editUsuario->setEchoMode(QLineEdit::Password);
    editSenha = new QLineEdit(arquivo);
    editSenha->setObjectName(QStringLiteral("editSenha"));
    editSenha->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("IP do servidor:"), arquivo), 0, 0);
    grid->addWidget(editIPServidor, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nome do Banco de dados:"), arquivo), 1, 0);
    grid->addWidget(editBancoDados, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Usuário:"), arquivo), 2, 0);
    grid->addWidget(editUsuario, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Senha:"), arquivo), 3, 0);
    grid->addWidget(editSenha, 3, 1);
    lq->addLayout(grid);
    auto *testLine = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Testar"), arquivo);
    Button2->setObjectName(QStringLiteral("Button2"));
    lbResultadoTeste = new QLabel(arquivo);
    lbResultadoTeste->setObjectName(QStringLiteral("lbResultadoTeste"));
    testLine->addWidget(Button2);
    testLine->addWidget(lbResultadoTeste, 1);
    lq->addLayout(testLine);
    ls->addWidget(arquivo);

    auto *outras = new QGroupBox(QStringLiteral("Outras configurações gerais"), sistema);
    outras->setObjectName(QStringLiteral("PanOutras"));
    auto *lo = new QVBoxLayout(outras);
    ckbOutras =
        addBoxes({QStringLiteral("Os valores dos procedimentos nas guias não podem ser alterados pela agenda, "
                                 "somente pelo faturamento"),
                  QStringLiteral("Marque esta opção para desagrupar exames e consultas na exibição da agenda.")},
                 QStringLiteral("ckbOutras"), outras, lo);
    ls->addWidget(outras);
    ls->addStretch();
    PageControl1->addTab(sistema, QStringLiteral("Configurações do Sistema"));

    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TConfiguracoes::btnSalvarClick);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TConfiguracoes::btnCancelarClick);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TConfiguracoes::Button1Click);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &TConfiguracoes::Button2Click);

    // The first form made takes the global pointer and a second one alive at the same time does
    // not replace it. Being a QPointer, it becomes null when that form is destroyed, and the next
    // form constructed can take it.
    if (!frmConfiguracoes::Configuracoes)
        frmConfiguracoes::Configuracoes = this;
}

void TConfiguracoes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the form becomes visible again, for instance on coming back
    // to its tab. Loading again then would overwrite ticks and texts that were not saved yet.
    if (m_shown)
        return;
    // Set before the load, so a FormShow that fails is not run again by the next show.
    m_shown = true;
    // Run through guarded because an exception must not travel out of a Qt event handler.
    Forms::guarded([this] { FormShow(); });
}

namespace {

// The marks a list of boxes holds, and the list of boxes showing marks.
ConfiguracoesClinica::Marcas marcasDe(const QList<QCheckBox *> &boxes)
{
    // One mark per box, in box order: with only CNPJ and E-Mail ticked, the supplier list gives
    // on, off, on, off.
    ConfiguracoesClinica::Marcas marcas;
    for (QCheckBox *b : boxes)
        marcas << b->isChecked();
    return marcas;
}

void mostraMarcas(const QList<QCheckBox *> &boxes, const ConfiguracoesClinica::Marcas &marcas)
{
    // The loop follows the boxes, not the marks, so each box is set and marks beyond the last box
    // are ignored.
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(marcas.value(i));
}

} // namespace

// Shows the session's path, or a sentence saying that none is set. Called after the load and after
// a new path is chosen, so the label follows Session.LocalAdobeReader.
void TConfiguracoes::showAdobePath()
{
    lbCaminhoAdobe->setText(Session.LocalAdobeReader.isEmpty() ? kSemAdobe : Session.LocalAdobeReader);
}

// Fills the form from the database and the session. The origins are asked for as P, F, O and the
// answer is read back by position 0, 1, 2, so both orders must change together. The sizes passed
// are the numbers of boxes built by the constructor: 11, 4 and 2.
void TConfiguracoes::FormShow()
{
    // The rows a clinic lacks are inserted together.
    const QList<ConfiguracoesClinica::Marcas> marcas =
        ConfiguracoesClinica::carrega(*DmClinica->UniConnectionCliente, *DmClinica->dsConfiguracoes, Session.cliId(),
                                      {{QStringLiteral("P"), int(ckbPaciente.size())},
                                       {QStringLiteral("F"), int(ckbFornecedor.size())},
                                       {QStringLiteral("O"), int(ckbOutras.size())}});
    // value() gives an empty list of marks when the answer is shorter than expected, where at() or
    // an index would go out of range.
    mostraMarcas(ckbPaciente, marcas.value(0));
    mostraMarcas(ckbFornecedor, marcas.value(1));
    mostraMarcas(ckbOutras, marcas.value(2));
    showAdobePath();
    // The address field takes an address only: a damaged value from the file is not shown.
    editIPServidor->setText(isIPv4(Session.SIPARQUIVO) ? Session.SIPARQUIVO : QString());
    editBancoDados->setText(Session.SIPBD);
    editUsuario->setText(Session.SIPUSEI);
    editSenha->setText(Session.SIPSEN);
}

// The database comes first: when grava throws, neither the session's archive values nor the
// settings file are touched.
void TConfiguracoes::btnSalvarClick()
{
    // The three rows are written together, or none of them.
    ConfiguracoesClinica::grava(*DmClinica->UniConnectionCliente, *DmClinica->dsConfiguracoes, Session.cliId(),
                                {{QStringLiteral("P"), marcasDe(ckbPaciente)},
                                 {QStringLiteral("F"), marcasDe(ckbFornecedor)},
                                 {QStringLiteral("O"), marcasDe(ckbOutras)}});
    // Cleared before SalvaDadosArquivamento, which returns early without touching the flag when
    // the archive values are not taken. Otherwise a true left by an earlier save would still stand
    // for this one.
    frmConfiguracoes::OkGravaMysQL = false;
    // Must come before the file is written: SalvaDadosConfigIniForm gets no arguments, so it is
    // not handed the texts typed in this form.
    SalvaDadosArquivamento();
    SalvaDadosConfigIni();
    Dialogs::messageBox(QStringLiteral("Configurações gravadas."), kCaptionConfiguracoes, Dialogs::Icon::Information,
                        Dialogs::Ok, Dialogs::Ok);
}

// Copies the typed archive values to the session or leaves all four as they were; there is no
// partial copy. A refusal is silent: the flag stays false and the save goes on.
void TConfiguracoes::SalvaDadosArquivamento()
{
    // The archive values are taken only when the archive connection connected with exactly
    // these four values and no error has followed.
    if (!Session.SBDOK || !ConexoesPrograma::moduloArquivoCriado())
        return;
    // The comparison uses the texts as they are now. If "Testar" succeeds and the password is then
    // edited, the four values no longer match and the session keeps its old ones.
    if (!ConexoesPrograma::arquivoConectouCom(
            {editIPServidor->text(), editBancoDados->text(), editUsuario->text(), editSenha->text()}))
        return;
    Session.SIPARQUIVO = editIPServidor->text();
    Session.SIPBD = editBancoDados->text();
    Session.SIPUSEI = editUsuario->text();
    Session.SIPSEN = editSenha->text();
    frmConfiguracoes::OkGravaMysQL = true;
}

void TConfiguracoes::SalvaDadosConfigIni()
{
    // A false result becomes an exception naming the file, which leaves btnSalvarClick before its
    // success message. The three database rows have been written by then and stay written.
    if (!ConfiguracaoLocal::SalvaDadosConfigIniForm())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo ") + LocalSettings::filePath()
                       + QLatin1Char('.'));
}

// Closes without writing the rows, the archive values or the file.
void TConfiguracoes::btnCancelarClick()
{
    close();
}

void TConfiguracoes::Button1Click()
{
    const QString path = Dialogs::openFile(QStringLiteral("Localizar o Adobe Acrobat Reader DC"),
                                           QStringLiteral("Adobe reader DC (AcroRd32.exe)|AcroRd32.exe"));
    // An empty path means the dialog was cancelled; returning here keeps the path chosen earlier.
    if (path.isEmpty())
        return; // cancelled
    // The path enters the session at once, without waiting for "Salvar".
    Session.LocalAdobeReader = path;
    showAdobePath();
}

// Tries the archive connection with the texts typed in the form, saved or not. The result decides
// what a later "Salvar" may take, through SBDOK and the connection's own record of its values.
void TConfiguracoes::Button2Click()
{
    if (!ConexoesPrograma::moduloArquivoCriado())
        throw AppError(QStringLiteral("O módulo de dados do arquivo não foi criado."));
    // The current connection is dropped first, so the result speaks for the typed values and not
    // for a connection already open.
    ConexoesPrograma::desconectaArquivo();
    bool connected = false;
    // An unfinished or empty address is never tried; connected stays false and the user gets the
    // same error as for a server that refuses.
    if (isIPv4(editIPServidor->text()))
        connected = ConexoesPrograma::testaArquivo(
            {editIPServidor->text(), editBancoDados->text(), editUsuario->text(), editSenha->text()});
    if (connected) {
        lbResultadoTeste->setText(QStringLiteral("Conectado com sucesso"));
        return;
    }
    // With SBDOK false, SalvaDadosArquivamento returns at its first check, so a failed test cannot
    // put its values into the session.
    Session.SBDOK = false;
    lbResultadoTeste->setText(QStringLiteral("Erro de conexão"));
    Dialogs::messageBox(QStringLiteral("Erro ao conectar."), kCaptionConfiguracoes, Dialogs::Icon::Error, Dialogs::Ok,
                        Dialogs::Ok);
}
