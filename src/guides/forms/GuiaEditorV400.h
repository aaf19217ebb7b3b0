#pragma once
// The frame every TISS 4.00 guide editor is built on: the click-to-edit view of a guide by
// section (GuiaVista), the change-log memo, the bottom band, the action button ("Validar" on
// the clinic side, "Liberar" on the billing side), "Imprimir" and "Fechar". Nothing is typed
// into the view: a click on an item's caption or value runs the handler registered for it.
// Every write goes through GuiaAlteracao::aplica (lock, refusal of a guide in a lot, log on top).
//
// A kind (consultation, SP/SADT, fee; clinic or billing side) derives from it and gives:
//   - montaVista(): the view from its datasets (after CarregaDadosVizuaisdaGuia);
//   - CarregaDadosGuia(): its loading sequence (run once when the form is first shown);
//   - CarregaDadosVizuaisdaGuia(): (re)opening of its guide datasets;
//   - atualizaDadosEstaticos(g): the copied-data refresh of the action's first step;
//   - imprime(): its print;
//   - its rule set (setRegras) and its click handlers (registraClique).
#include "GuiaEdicao.h"
#include "GuiaAlteracao.h"
#include "GuiaConsultaRegras.h"
#include "GuiaVista.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

class QPushButton;
class QPlainTextEdit;
class QVBoxLayout;
class QFrame;
class QGridLayout;
class QTabWidget;
class Dataset;

// A caption or value of the view: a label that reports a click.
class TGuiaRotuloClicavel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TGuiaEditorV400 : public QDialog
{
    Q_OBJECT

public:
    struct Tipo
    {
        QString nomeForm; // objectName: "TTISSGuiaConsultaV400"
        QString caption;  // window caption
        QString titulo;   // the heading ("GUIA DE CONSULTA")
        QString tipoGuia; // "C", "S", "H"
        GuiaConsultaRegras::Lado lado = GuiaConsultaRegras::Lado::Clinica;
    };

    ~TGuiaEditorV400() override;

    GuiaConsultaRegras::Lado lado() const { return m_tipo.lado; }
    const GuiaVista::Vista &vista() const { return m_vista; }
    // The GuID shown (-1: none).
    qint64 guiaMostrada() const;
    // What the field edits give their handlers: the window, the target, the shown row and the
    // change on the shown guide (then the refresh).
    GuiaEdicao::Editor editor();

    // The shared controls (their objectNames are those the tests and the handlers look up).
    QLabel *lblTitulo = nullptr;
    QPushButton *btnSave = nullptr;    // "Validar" / "Liberar"
    QPushButton *btnImprime = nullptr; // "Imprimir"
    QPushButton *btnClose = nullptr;   // "Fechar"
    QPlainTextEdit *DBMemo1 = nullptr; // observation / justification
    QPlainTextEdit *DBMemoLog = nullptr;
    QLabel *imgLogo = nullptr;

    // The value control of an item (caption key); null when the view has no such item.
    QLabel *valor(const QString &legenda) const;
    QLabel *legenda(const QString &legenda) const;
    // The same by the item's name: its view column ("NumGuiaPrestador"), which its controls carry
    // in their object names ("lbl"/"txt" + column) unless a field edit renamed them.
    QLabel *valorDoItem(const QString &item) const;
    QLabel *legendaDoItem(const QString &item) const;
    // Whether the value is painted as flagged ($8080FF); also a widget registered with registraMarcavel.
    bool marcado(const QString &legenda) const;

    // The rule set of the kind (the empty set by default).
    void setRegras(std::unique_ptr<GuiaVista::Regras> regras);
    GuiaVista::Regras &regras() const { return *m_regras; }
    // A click on the caption or value of the item named `item` (its view column) runs fn
    // (guarded); one handler per item. Clicks are routed by that name, never by the caption.
    void registraClique(const QString &item, std::function<void()> fn);
    // A widget outside the view (the lines grid) that the rules flag by `chave`: marca() paints it
    // $8080FF and RestauraCor() gives it back its own colours.
    void registraMarcavel(const QString &chave, QWidget *w);

protected:
    TGuiaEditorV400(const Tipo &tipo, QWidget *parent);

    virtual void CarregaDadosGuia() = 0;
    virtual void CarregaDadosVizuaisdaGuia() = 0;
    virtual GuiaVista::Vista montaVista() = 0;
    // The copied-data refresh: the change to apply on the locked row (no change: nothing).
    virtual GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) = 0;
    virtual void imprime() = 0;
    // The operator whose rule row the rule set loads.
    virtual qint64 operadora() const = 0;

    // The target of every write of this editor.
    GuiaAlteracao::Alvo alvo() const;
    // aplicaNaTela on the shown guide, then atualiza(); true when written.
    bool altera(const GuiaAlteracao::Calculo &calculo, const QString &titulo = GuiaAlteracao::tituloPadrao());

    // Reopens the kind's datasets and repaints the view (the refresh after every change).
    void atualiza();
    // Repaints the view from montaVista() and sets the buttons (dGuiaDataChange).
    void pinta();
    void dGuiaDataChange();
    // FiltraCamposObrigatórios: loads the rules, restores colours and paints what they require.
    void FiltraCamposObrigatorios();
    void RestauraCor();
    // ConsisteForm: runs the check and paints what failed; returns the result text.
    QString ConsisteForm();
    void marca(const QStringList &legendas);

    // The action button ("Validar"/"Liberar"): the copied-data refresh, the check, the state.
    virtual void btnSaveClick();
    void btnImprimeClick();

    void showEvent(QShowEvent *event) override;

    // Puts the view into a page control ("pgGuia") as its first page "Cabeçalho" ("tsCabecalho");
    // the kind adds its lines' pages after it. Null when the view is already in one.
    QTabWidget *criaPaginas();
    // A button closing the view's section `secao` (its objectName), run guarded; null when the
    // view has no such section.
    QPushButton *botaoNaSecao(const QString &secao, const QString &texto, const QString &nome,
                              std::function<void()> fn);
    // The lot link ("Lote:"): offers the shown guide to the newest open lot of kind `tipoLote` of
    // its key, asks, includes it and refreshes; refusals are shown.
    void incluiNoLote(const QString &tipoLote);
    // The guide as stored now is in a lot (GuiFaturada "S"): the lot message is shown and true
    // returned. With semGuiaRecusa a guide that is gone is refused too, with its own message.
    bool recusaSeEmLote(bool semGuiaRecusa = false);
    // The registers of a guide without appointment (origin "P"): its patient and its operator.
    struct RegistrosSemConsulta
    {
        Dataset *paciente = nullptr;  // cad_paciente (:pPacCodigo, :pCliID)
        Dataset *operadora = nullptr; // cad_operadoras (:pOpID, :pCliID)
    };
    RegistrosSemConsulta criaRegistrosSemConsulta();
    // Opens both for the guide's PacCodigo and OpNumero (closed first).
    static void abreRegistrosSemConsulta(const RegistrosSemConsulta &r, const QSqlRecord &guia);

    Tipo m_tipo;
    GuiaVista::Vista m_vista;

private:
    void buildLayout();
    void montaSecoes(const GuiaVista::Vista &v);
    // The kind's rules, then the coded values the guide's TISS version refuses (the same for
    // every kind and every rule set).
    GuiaVista::Verificacao verifica() const;
    void clique(const QString &item);

    std::unique_ptr<GuiaVista::Regras> m_regras;
    QHash<QString, std::function<void()>> m_cliques;
    struct Controles
    {
        QLabel *legenda = nullptr;
        QLabel *valor = nullptr;
        QPlainTextEdit *memo = nullptr;
        qint64 corSecao = GuiaVista::kCorBranca;
    };
    QHash<QString, Controles> m_controles; // by caption
    QHash<QString, QString> m_legendaDoItem; // item name (view column) -> caption
    struct Marcavel
    {
        QPointer<QWidget> w;
        QPalette original;
    };
    QHash<QString, Marcavel> m_marcaveis;
    QHash<QString, QFrame *> m_secoes;
    QVBoxLayout *m_corpo = nullptr;
    bool m_carregado = false;
};
