/*
 * Shared part of the dialogs that record what was received and denied on one guide. The guide
 * lives in the map m_guia, loaded at the first show; edits to the checkbox and note go into it and
 * set m_editando, and Button1Click saves it. Lines are different: each menu action or panel save
 * is written at once through grava, after which the lines are read again and the totals summed. A
 * guide closed by its lot blocks both paths, and the database's refusals can mark it so while the
 * form is open.
 */
#include "RecebimentoAntigoGuiaTela.h"

#include "DinheiroTexto.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecebimentoAntigoTela.h"
#include "Recebimentos.h"
#include "myProcs.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTela;

// Only stores its arguments. The widgets come from the cria methods, and ligaGuia may run only
// after the widgets it connects exist.
RecebimentoAntigoGuiaTela::RecebimentoAntigoGuiaTela(const Aberturas::RecebimentoGuia3x &abertura,
                                                     const Especie &especie, QWidget *parent)
    : QDialog(parent), m_abertura(abertura), m_especie(especie)
{}

RecebimentoAntigoGuiaTela::~RecebimentoAntigoGuiaTela() = default;

// --- building ----------------------------------------------------------------------------------------

RecebimentoAntigoGuiaTela::Painel
RecebimentoAntigoGuiaTela::criaPainel(QWidget *pai, Lista lista, const QString &colunaItem, const NomesPainel &nomes)
{
    // The returned Painel is a plain set of pointers; the widgets belong to their Qt parent, so
    // copying it is harmless to them.
    Painel p{lista, colunaItem};
    p.painel = new QFrame(pai);
    p.painel->setObjectName(QString::fromLatin1(nomes.painel));
    p.painel->setFrameShape(QFrame::StyledPanel);
    auto *pg = new QGridLayout(p.painel);
    pg->addWidget(new QLabel(QString::fromUtf8(nomes.rotuloItem), p.painel), 0, 0);
    p.item = new QLabel(p.painel);
    p.item->setObjectName(QString::fromLatin1(nomes.item));
    pg->addWidget(p.item, 0, 1);
    pg->addWidget(new QLabel(QString::fromUtf8(nomes.rotuloTotal), p.painel), 1, 0);
    p.total = new QLabel(p.painel);
    p.total->setObjectName(QString::fromLatin1(nomes.total));
    pg->addWidget(p.total, 1, 1);
    p.glosa = Forms::lineEdit(p.painel, nomes.glosa);
    pg->addWidget(Forms::labelled(p.painel, QStringLiteral("Glosa:"), p.glosa), 2, 0);
    p.valorFinal = Forms::lineEdit(p.painel, nomes.valorFinal);
    p.valorFinal->setReadOnly(true);
    pg->addWidget(Forms::labelled(p.painel, QStringLiteral("Valor Final:"), p.valorFinal), 2, 1);
    // The reason row is optional, so the save button lands on row 4 with it and on row 3 without
    // it.
    int linha = 3;
    if (nomes.motivo) {
        p.motivo = Forms::lineEdit(p.painel, nomes.motivo);
        p.motivo->setMaxLength(45);
        pg->addWidget(Forms::labelled(p.painel, QStringLiteral("Motivo da Glosa:"), p.motivo), linha++, 0, 1, 2);
    }
    auto *bp = new QHBoxLayout;
    p.salvar = Forms::barButton(p.painel, bp, nomes.salvar, QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    pg->addLayout(bp, linha, 0, 1, 2);
    // Registered panels are hidden by FormShow; a panel missing from this list would be visible
    // from the start.
    m_paineis << p.painel;
    return p;
}

void RecebimentoAntigoGuiaTela::criaPainelProcedimentos(QWidget *pai)
{
    // The names are matched by position. The nullptr leaves this panel without a reason box.
    m_painelProc =
        criaPainel(pai, m_especie.procedimentos, QStringLiteral("Pro_Nome"),
                   {"PanInformarGlosa", "Procedimento:", "lbPanPro_Nome",
                    "Total do Procedimento:", "lbPanPro_ValorTotal", "DBEdit3", "DBEdit4", nullptr, "btnSalvaGlosa"});
    // The members on the left must stand in the same order as the pointers returned by
    // controles().
    std::tie(PanInformarGlosa, lbProNome, lbProValorTotal, DBEdit3, DBEdit4, btnSalvaGlosa) = m_painelProc.controles();
    Forms::connectHandler(btnSalvaGlosa, &QPushButton::clicked, this, [this] { btnSalvaGlosaClick(); });
}

// Fills the caller's action members through their addresses. Actions, object names and texts are
// paired by index, and ligaMenu relies on the same order.
QMenu *RecebimentoAntigoGuiaTela::criaMenu(const char *nome, std::array<QAction **, 6> acoes,
                                           std::array<const char *, 6> nomes)
{
    auto *m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(nome));
    const char *const textos[] = {"Recebida",
                                  "Possui Glosa",
                                  "Marcar como glosa Total",
                                  "Não recebida",
                                  "Marcar todos como recebidos",
                                  "Marcar todos como glosa"};
    for (int i = 0; i < 6; ++i) {
        // The separators give five blocks: received, the two denial items together, not received,
        // and one for each action over all lines.
        if (i == 1 || i == 3 || i == 4 || i == 5)
            m->addSeparator();
        *acoes[i] = m->addAction(QString::fromUtf8(textos[i]));
        (*acoes[i])->setObjectName(QString::fromLatin1(nomes[i]));
    }
    return m;
}

void RecebimentoAntigoGuiaTela::criaMenuProcedimentos()
{
    PopupProcedimentos = criaMenu(
        "PopupProcedimentos",
        {&Recebida1, &PossuiGlosa1, &GlosaTotal1, &Norecebida1, &Marcartodoscomorecebidos1, &Marcartodoscomoglosa1},
        {"Recebida1", "PossuiGlosa1", "GlosaTotal1", "Norecebida1", "Marcartodoscomorecebidos1",
         "Marcartodoscomoglosa1"});
    // Must follow criaMenu, because the action pointers are passed by value and are only set
    // there.
    ligaMenu(
        {Recebida1, PossuiGlosa1, GlosaTotal1, Norecebida1, Marcartodoscomorecebidos1, Marcartodoscomoglosa1},
        [this](Acao a) { procedimento(a); }, [this] { PossuiGlosa1Click(); },
        [this](Acao a) { todosProcedimentos(a); });
}

// Items 0, 2 and 3 act on the current line, item 1 opens the panel to type an amount, and items 4
// and 5 walk all lines. The callbacks are copied into the connections, as the arguments end with
// this call.
void RecebimentoAntigoGuiaTela::ligaMenu(std::array<QAction *, 6> acoes, const std::function<void(Acao)> &linha,
                                         const std::function<void()> &painel, const std::function<void(Acao)> &todas)
{
    Forms::connectHandler(acoes[0], &QAction::triggered, this, [linha] { linha(Acao::Recebida); });
    Forms::connectHandler(acoes[1], &QAction::triggered, this, [painel] { painel(); });
    Forms::connectHandler(acoes[2], &QAction::triggered, this, [linha] { linha(Acao::GlosaTotal); });
    Forms::connectHandler(acoes[3], &QAction::triggered, this, [linha] { linha(Acao::NaoRecebida); });
    Forms::connectHandler(acoes[4], &QAction::triggered, this, [todas] { todas(Acao::Recebida); });
    Forms::connectHandler(acoes[5], &QAction::triggered, this, [todas] { todas(Acao::GlosaTotal); });
}

// Takes two grid cells, the caption at `c` and the value at `c + 1`; an empty caption leaves the
// first one free. The value label is registered under its column name, and mostraGuia fills it
// from the guide by that name.
QLabel *RecebimentoAntigoGuiaTela::campo(QWidget *pai, QGridLayout *g, int l, int c, const QString &coluna,
                                         const QString &rotulo)
{
    auto *v = new QLabel(pai);
    v->setObjectName(QStringLiteral("lb") + coluna);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!rotulo.isEmpty())
        g->addWidget(new QLabel(rotulo, pai), l, c);
    g->addWidget(v, l, c + 1);
    m_campos.append({coluna, v});
    return v;
}

void RecebimentoAntigoGuiaTela::criaLogo(QWidget *pai, QGridLayout *g, int coluna)
{
    auto *logo = new QLabel(pai);
    // mostraGuia finds the logo by this object name, so the two must change together. Forms
    // without a logo simply skip that step.
    logo->setObjectName(QStringLiteral("imgOp_Logomarca"));
    g->addWidget(logo, 0, coluna, 3, 1);
}

void RecebimentoAntigoGuiaTela::criaTitulo(QBoxLayout *raiz, const QString &titulo)
{
    auto *cab = new QLabel(titulo, this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    raiz->addWidget(cab);
}

void RecebimentoAntigoGuiaTela::criaInfoGeral(QWidget *pai, QBoxLayout *v, int altura)
{
    v->addWidget(new QLabel(QStringLiteral("Informações adicionais:"), pai));
    MemInfoGeral = new QPlainTextEdit(pai);
    MemInfoGeral->setObjectName(QStringLiteral("MemInfoGeral"));
    MemInfoGeral->setReadOnly(true);
    MemInfoGeral->setMaximumHeight(altura);
    v->addWidget(MemInfoGeral);
}

QHBoxLayout *RecebimentoAntigoGuiaTela::criaRecebimento(QWidget *pai)
{
    auto *h = new QHBoxLayout;
    DBEdit1 = Forms::lineEdit(pai, "DBEdit1");
    h->addWidget(Forms::labelled(pai, QStringLiteral("Glosa:"), DBEdit1));
    DBEdit2 = Forms::lineEdit(pai, "DBEdit2");
    DBEdit2->setReadOnly(true);
    h->addWidget(Forms::labelled(pai, QStringLiteral("Valor Final:"), DBEdit2));
    ckbFinalizar = new QCheckBox(QStringLiteral("Finalizar conta"), pai);
    ckbFinalizar->setObjectName(QStringLiteral("ckbFinalizar"));
    h->addWidget(ckbFinalizar);
    Button5 = new QPushButton(QStringLiteral("Enviar conta para recurso"), pai);
    Button5->setObjectName(QStringLiteral("Button5"));
    // In a QDialog a push button is auto-default, so Enter in one of the edits could otherwise
    // press this one.
    Button5->setAutoDefault(false);
    h->addWidget(Button5);
    h->addStretch();
    return h;
}

void RecebimentoAntigoGuiaTela::criaNota(QWidget *pai, QBoxLayout *v, int estica)
{
    v->addWidget(new QLabel(
        QStringLiteral(
            "Observação (Informe detalhes sobre o recebimento ou a glosa como número de protocolos e andamento)"),
        pai));
    DBMemo1 = new QPlainTextEdit(pai);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    v->addWidget(DBMemo1, estica);
}

void RecebimentoAntigoGuiaTela::ligaGuia()
{
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Forms::connectHandler(btnConImprime, &QPushButton::clicked, this, [this] { btnConImprimeClick(); });
    Forms::connectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    // `clicked` fires only for the user, not for setChecked, so filling the screen does not count
    // as an edit. The map holds "F" when ticked and an empty text otherwise.
    Forms::connectHandler(ckbFinalizar, &QCheckBox::clicked, this, [this](bool marcado) {
        m_guia.insert(QStringLiteral("Con_FatFinaliz"), marcado ? QStringLiteral("F") : QString());
        m_editando = true;
    });
    Forms::connectHandler(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the program fills the memo; comparing with the map keeps
        // that from marking the guide as edited.
        if (DBMemo1->toPlainText() != m_guia.value(m_especie.nota).toString()) {
            m_guia.insert(m_especie.nota, DBMemo1->toPlainText());
            m_editando = true;
        }
    });
}

// --- the guide -----------------------------------------------------------------------------------------

void RecebimentoAntigoGuiaTela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends this event at each show, but the guide is loaded once. The flag is set before
    // loading, so a failed load is not tried again at a later show.
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

void RecebimentoAntigoGuiaTela::FormShow()
{
    for (QFrame *p : std::as_const(m_paineis))
        p->hide();
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(m_especie.tipo, m_abertura.codigo);
    m_editando = !m_guia.isEmpty(); // "in edit" from opening: "Fechar" saves
    recarregaLinhas();
    // Reads m_procedimentos, so it has to come after the lines are loaded.
    MemInfoGeral->setPlainText(repassesFeitos(m_procedimentos, m_especie.repasse));
    mostraGuia();
}

// Returns the text as shown on screen, already formatted, or an empty string if no label was
// registered for that column.
QString RecebimentoAntigoGuiaTela::valorExibido(const QString &coluna) const
{
    for (const auto &[c, l] : m_campos)
        if (c == coluna)
            return l->text();
    return {};
}

void RecebimentoAntigoGuiaTela::mostraGuia()
{
    for (const auto &[coluna, rotulo] : m_campos)
        rotulo->setText(textoCampo(coluna, m_guia.value(coluna)));
    if (auto *logo = findChild<QLabel *>(QStringLiteral("imgOp_Logomarca"))) {
        QPixmap px;
        // Missing or unreadable image data leaves the pixmap null, which empties the label.
        px.loadFromData(m_guia.value(QStringLiteral("Op_Logomarca")).toByteArray());
        logo->setPixmap(px);
    }
    // Filling the screen must not look like typing, so the three widgets stay silent until the
    // method ends.
    const QSignalBlocker b1(DBEdit1), b2(ckbFinalizar), b3(DBMemo1);
    DBEdit1->setText(Recebimentos::textoValor(centavos(m_guia.value(QStringLiteral("Rec_ValorGlosa")))));
    DBEdit2->setText(Recebimentos::textoValor(centavos(m_guia.value(QStringLiteral("Rec_ValorFinal")))));
    ckbFinalizar->setChecked(m_guia.value(QStringLiteral("Con_FatFinaliz")).toString() == QLatin1String("F"));
    // An unchanged note is left alone, because setPlainText would reset the cursor and the undo
    // history.
    if (DBMemo1->toPlainText() != m_guia.value(m_especie.nota).toString())
        DBMemo1->setPlainText(m_guia.value(m_especie.nota).toString());
}

bool RecebimentoAntigoGuiaTela::fechadaPeloLote() const
{
    return m_guia.value(QStringLiteral("Con_FinalizOrigem")).toString() == QLatin1String("L");
}

void RecebimentoAntigoGuiaTela::marcaFechadaPeloLote()
{
    // Changes only the copy in memory. It makes the checks in this form agree with a refusal the
    // database has just given.
    m_guia.insert(QStringLiteral("Con_FinalizOrigem"), QStringLiteral("L"));
}

// Returns whether the form may close. With no guide loaded, a guide closed by its lot or nothing
// edited there is nothing to write, and that counts as success.
bool RecebimentoAntigoGuiaTela::Button1Click()
{
    if (m_guia.isEmpty() || fechadaPeloLote() || !m_editando)
        return true;
    // The guide's denial box is read strictly and checked against the guide's total.
    const GlosaLida g = leGlosa(DBEdit1->text(), centavos(m_guia.value(m_especie.total)), Dinheiro::Milhares::Aceita);
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        DBEdit1->setFocus();
        return false;
    }
    QVariantMap valores = valoresGuia(*g.glosa);
    // The note is taken from the memo itself and joins the amounts derived from the denial.
    valores.insert(m_especie.nota, DBMemo1->toPlainText());
    const auto r = RecebimentoAntigoGravacao::forSession().salvaGuia(
        {m_especie.tipo, m_abertura.codigo, m_abertura.Lot_Cod, ckbFinalizar->isChecked(), valores});
    if (!r.recusa.isEmpty()) {
        info(r.recusa);
        // The finalizing was refused, so the tick is taken back. The signals are blocked and
        // `clicked` would not fire anyway, so the map is corrected by hand. m_editando stays true
        // and the next save tries again.
        if (r.recusa == kMsgFinalizarSoma) {
            const QSignalBlocker b(ckbFinalizar);
            ckbFinalizar->setChecked(false);
            m_guia.insert(QStringLiteral("Con_FatFinaliz"), QString());
        }
        // Once marked, the next call returns true at the top, so the user can still leave the
        // form.
        if (r.recusa == kMsgFechadaPeloLote)
            marcaFechadaPeloLote();
        return false;
    }
    // Read again so that the screen shows the values as stored, including any the save itself has
    // set.
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(m_especie.tipo, m_abertura.codigo);
    m_editando = false;
    mostraGuia();
    info(kMsgGuiaSalva);
    return true;
}

void RecebimentoAntigoGuiaTela::Button3Click()
{
    // A failed save keeps the form open (a database failure ends the handler before the close).
    if (Button1Click())
        accept();
}

// --- the lines -----------------------------------------------------------------------------------------

bool RecebimentoAntigoGuiaTela::grava(Lista lista, qint64 id, const Valores &v, const std::optional<QString> &motivo)
{
    // Writes one line and reports whether it was done. A refusal has already been shown to the
    // user when this returns false, so callers need no message of their own.
    const auto r = RecebimentoAntigoGravacao::forSession().gravaLinha(lista, m_abertura.codigo, id, v, motivo);
    if (r.feito)
        return true;
    if (r.recusa == kMsgFalhaValores)
        erro(r.recusa);
    else
        info(r.recusa);
    if (r.recusa == kMsgFechadaPeloLote) // the lot was marked meanwhile: the row shows it now
        marcaFechadaPeloLote();
    return false;
}

void RecebimentoAntigoGuiaTela::acaoLinha(Lista lista, const QList<QVariantMap> &linhas, QTableView *grade, Acao a)
{
    // The grid's row number is used as an index into `linhas`, so both must keep the same order.
    const int i = linhaAtual(grade);
    if (i < 0 || i >= linhas.size())
        return;
    // Copied out because `linhas` refers to the form's own list, which recarregaLinhas reads anew;
    // nothing from it should be used after that call.
    const Linha l = linhaDe(lista, linhas[i]);
    if (const QString g = guarda(lista, l, fechadaPeloLote()); !g.isEmpty()) {
        info(g);
        return;
    }
    // The step carries a notice, which ends the action, or the values to write, with a question
    // first if one is needed. The dereference below relies on a step without notice having values.
    const Passo p = RecebimentoAntigo::acao(lista, a, l);
    if (!p.aviso.isEmpty()) {
        info(p.aviso);
        return;
    }
    if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
        return;
    const bool ok = grava(lista, l.id, *p.valores);
    // The lines are read again even after a refusal, since another user may have changed them; the
    // totals follow only a successful write.
    recarregaLinhas();
    if (ok)
        SomaProced();
}

void RecebimentoAntigoGuiaTela::caminhada(Lista lista, const QList<QVariantMap> &linhas, Acao a)
{
    if (linhas.isEmpty())
        return;
    if (fechadaPeloLote()) {
        info(kMsgFechadaPeloLote);
        return;
    }
    // The lines are converted before the walk begins, so every step is worked out from the state
    // at the start.
    QList<Linha> ls;
    for (const QVariantMap &m : linhas)
        ls << linhaDe(lista, m);
    for (const Passo &p : RecebimentoAntigo::caminhada(lista, a, ls)) {
        if (!p.aviso.isEmpty()) {
            info(p.aviso);
            // A notice skips just its own line. With three lines and a notice on the second, the
            // first is written, the second announced, and the walk goes on to the third.
            continue;
        }
        // Answering no ends the walk, but lines already written stay written.
        if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
            break;
        // A failed line does not stop the others, unless the failure was that the lot closed the
        // guide, which would refuse all the rest too.
        if (!grava(lista, p.id, *p.valores) && fechadaPeloLote())
            break;
    }
    // Ended by "Não" or not, the totals follow the lines as they now stand.
    recarregaLinhas();
    SomaProced();
}

void RecebimentoAntigoGuiaTela::abrePainel(const Painel &p, const QList<QVariantMap> &linhas, QTableView *grade)
{
    const int i = linhaAtual(grade);
    if (i < 0 || i >= linhas.size())
        return;
    const Linha l = linhaDe(p.lista, linhas[i]);
    if (const QString g = guarda(p.lista, l, fechadaPeloLote()); !g.isEmpty()) {
        info(g);
        return;
    }
    // The panel remembers the line's id and not its row, so saving finds the right line even if
    // the list was reloaded or the selection moved.
    m_linhaPainel = l.id;
    p.item->setText(linhas[i].value(p.colunaItem).toString());
    p.total->setText(Forms::textoMoeda(Dinheiro::deCentavos(l.total)));
    p.glosa->setText(Recebimentos::textoValor(l.glosa));
    p.valorFinal->setText(Recebimentos::textoValor(l.recebido));
    if (p.motivo)
        p.motivo->setText(linhas[i].value(QStringLiteral("Out_RecMotivo")).toString());
    p.glosa->setModified(false);
    p.painel->show();
    p.glosa->setFocus();
}

void RecebimentoAntigoGuiaTela::salvaPainel(const Painel &p, const QList<QVariantMap> &linhas)
{
    std::optional<Linha> l;
    for (const QVariantMap &m : linhas)
        if (linhaDe(p.lista, m).id == m_linhaPainel)
            l = linhaDe(p.lista, m);
    // The line has disappeared from the list since the panel was opened, so there is nothing to
    // save.
    if (!l) {
        p.painel->hide();
        return;
    }
    const GlosaLida g = leGlosa(p.glosa->text(), l->total, Dinheiro::Milhares::Aceita);
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        // An amount that cannot be accepted keeps the panel open with the text as typed.
        p.glosa->setFocus();
        return;
    }
    // What is not denied counts as received: a total of 15000 cents with a denial of 2500 gives
    // 2500 and 12500. A panel without a reason box passes nullopt, which differs from a reason
    // left empty.
    const bool ok = grava(p.lista, l->id, {*g.glosa, l->total - *g.glosa},
                          p.motivo ? std::optional<QString>(p.motivo->text()) : std::nullopt);
    // The panel closes even if the write was refused; grava has shown why, and the reload brings
    // back the stored values.
    p.painel->hide();
    p.glosa->setModified(false);
    recarregaLinhas();
    if (ok)
        SomaProced();
}

// This method and the ones below bind the shared routines to the procedures' list, grid and panel.
// m_gradeProc must be set before the menu can act on a line.
void RecebimentoAntigoGuiaTela::procedimento(Acao a)
{
    acaoLinha(m_especie.procedimentos, m_procedimentos, m_gradeProc, a);
}

void RecebimentoAntigoGuiaTela::todosProcedimentos(Acao a)
{
    caminhada(m_especie.procedimentos, m_procedimentos, a);
}

void RecebimentoAntigoGuiaTela::PossuiGlosa1Click()
{
    abrePainel(m_painelProc, m_procedimentos, m_gradeProc);
}

void RecebimentoAntigoGuiaTela::btnSalvaGlosaClick()
{
    salvaPainel(m_painelProc, m_procedimentos);
}
