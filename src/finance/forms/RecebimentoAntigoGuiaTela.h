#pragma once
// What the two line-by-line receipt forms of a billed 3.x guide (SP/SADT and individual fee guide)
// share: the guide row held "in edit" from opening, its header fields and logo, the pop-up menu of
// the line actions, the denial panel of a line, the guide's denial, received value, "Finalizar
// conta", "Enviar conta para recurso" and receipt note, the line actions and walks with their
// writes, and the guide's save. Each form lays out its own pages and keeps its own lists, totals,
// prints and appeal.
//
// The procedure lines are the base's (m_procedimentos, shown in m_gradeProc); a form with more
// lists builds another denial panel and runs the same actions on it.
#include "Aberturas.h"
#include "RecebimentoAntigoRegras.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class QAction;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class RecebimentoAntigoGuiaTela : public QDialog
{
public:
    ~RecebimentoAntigoGuiaTela() override;

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *btnConImprime = nullptr, *Button3 = nullptr,
                *Button5 = nullptr;
    QPlainTextEdit *MemInfoGeral = nullptr;
    QFrame *PanInformarGlosa = nullptr;
    QLabel *lbProNome = nullptr, *lbProValorTotal = nullptr;
    QLineEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    QPushButton *btnSalvaGlosa = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    QCheckBox *ckbFinalizar = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr; // the receipt note
    QMenu *PopupProcedimentos = nullptr;
    QAction *Recebida1 = nullptr, *PossuiGlosa1 = nullptr, *GlosaTotal1 = nullptr, *Norecebida1 = nullptr,
            *Marcartodoscomorecebidos1 = nullptr, *Marcartodoscomoglosa1 = nullptr;

    // The guide row as the form holds it, and whether it is "in edit" (changes not saved).
    const QVariantMap &guia() const { return m_guia; }
    bool editando() const { return m_editando; }
    // The text a header field shows (by column).
    QString valorExibido(const QString &coluna) const;

    // The procedure lines' actions.
    void procedimento(RecebimentoAntigo::Acao acao);
    void todosProcedimentos(RecebimentoAntigo::Acao acao);
    void PossuiGlosa1Click();
    void btnSalvaGlosaClick();
    // "Salvar": true when the guide was saved (or there was nothing to save).
    bool Button1Click();
    // "Cancelar".
    virtual void Button2Click() = 0;
    // "Fechar": saves first; a failed save keeps the form open.
    void Button3Click();
    virtual void btnConImprimeClick() = 0;
    // "Enviar conta para recurso".
    virtual void Button5Click() = 0;
    // The guide's totals from its lines as they now stand (the guide row goes "in edit").
    virtual void SomaProced() = 0;

protected:
    // What the form's kind of guide is: its table's columns of the total the denial is read
    // against, of the receipt note and of the lines' payout mark, and the list of its procedures.
    struct Especie
    {
        RecebimentoAntigo::TipoGuia tipo;
        RecebimentoAntigo::Lista procedimentos;
        QString total;
        QString nota;
        QString repasse;
    };
    RecebimentoAntigoGuiaTela(const Aberturas::RecebimentoGuia3x &abertura, const Especie &especie, QWidget *parent);

    // A line's denial panel and the list it edits.
    struct Painel
    {
        RecebimentoAntigo::Lista lista = RecebimentoAntigo::Lista::Procedimentos;
        QString colunaItem; // the line's column its caption shows
        QFrame *painel = nullptr;
        QLabel *item = nullptr, *total = nullptr;
        QLineEdit *glosa = nullptr, *valorFinal = nullptr;
        QLineEdit *motivo = nullptr; // the reason of the denial, when the list keeps one
        QPushButton *salvar = nullptr;
        // The controls a form shows by name: panel, caption, total, denial, received value, "Salvar".
        auto controles() const { return std::tuple(painel, item, total, glosa, valorFinal, salvar); }
    };
    // The objectNames and captions of a panel; `motivo` null: no reason box.
    struct NomesPainel
    {
        const char *painel, *rotuloItem, *item, *rotuloTotal, *total, *glosa, *valorFinal, *motivo, *salvar;
    };
    Painel criaPainel(QWidget *pai, RecebimentoAntigo::Lista lista, const QString &colunaItem,
                      const NomesPainel &nomes);
    // The procedures' panel (PanInformarGlosa and its controls), wired to "Salvar".
    void criaPainelProcedimentos(QWidget *pai);

    // A pop-up menu of line actions, its six items named; the procedures' one is PopupProcedimentos.
    QMenu *criaMenu(const char *nome, std::array<QAction **, 6> acoes, std::array<const char *, 6> nomes);
    void criaMenuProcedimentos();
    // The six items: the action on the current line, the denial panel, the walks.
    void ligaMenu(std::array<QAction *, 6> acoes, const std::function<void(RecebimentoAntigo::Acao)> &linha,
                  const std::function<void()> &painel, const std::function<void(RecebimentoAntigo::Acao)> &todas);

    // A header field showing `coluna` (caption at column c, value at c + 1; no caption when empty).
    QLabel *campo(QWidget *pai, QGridLayout *g, int l, int c, const QString &coluna, const QString &rotulo);
    void criaLogo(QWidget *pai, QGridLayout *g, int coluna);
    // The bold title line.
    void criaTitulo(QBoxLayout *raiz, const QString &titulo);
    // "Informações adicionais:": the payout memo.
    void criaInfoGeral(QWidget *pai, QBoxLayout *v, int altura);
    // The guide's receipt: denial, received value, "Finalizar conta", "Enviar conta para recurso".
    QHBoxLayout *criaRecebimento(QWidget *pai);
    // The receipt note and its caption.
    void criaNota(QWidget *pai, QBoxLayout *v, int estica);
    // The handlers of the check box, the note and the bar's buttons the two forms share.
    void ligaGuia();

    // The fields' text of a column; the default: money for `dinheiro` columns, dates, text.
    virtual QString textoCampo(const QString &coluna, const QVariant &v) const = 0;
    // The lines read again (the selection kept where it can be).
    virtual void recarregaLinhas() = 0;
    // The guide columns "Salvar" writes besides the note, given the denial read from its box.
    virtual QVariantMap valoresGuia(qint64 glosa) = 0;

    void showEvent(QShowEvent *event) override;
    void FormShow();
    void mostraGuia();
    bool fechadaPeloLote() const;
    void marcaFechadaPeloLote();

    // Writes one line; false (told) when refused.
    bool grava(RecebimentoAntigo::Lista lista, qint64 id, const RecebimentoAntigo::Valores &v,
               const std::optional<QString> &motivo = std::nullopt);
    void acaoLinha(RecebimentoAntigo::Lista lista, const QList<QVariantMap> &linhas, QTableView *grade,
                   RecebimentoAntigo::Acao acao);
    void caminhada(RecebimentoAntigo::Lista lista, const QList<QVariantMap> &linhas, RecebimentoAntigo::Acao acao);
    void abrePainel(const Painel &p, const QList<QVariantMap> &linhas, QTableView *grade);
    void salvaPainel(const Painel &p, const QList<QVariantMap> &linhas);

    Aberturas::RecebimentoGuia3x m_abertura;
    Especie m_especie;
    bool m_mostrado = false;
    bool m_editando = false;
    QVariantMap m_guia;
    QList<QVariantMap> m_procedimentos;
    QTableView *m_gradeProc = nullptr;
    Painel m_painelProc;
    QList<QFrame *> m_paineis; // hidden at opening
    qint64 m_linhaPainel = 0;
    QList<std::pair<QString, QLabel *>> m_campos;
};
