#pragma once
// The three dialogs of the lot editor's delivery work, each made, shown modally and freed by the
// editor, none with a close box:
// - TNumeroProtocoloEDataEntrega ("Informe o número do protocolo e a data de entrega"): the
//   operator's delivery protocol (at most 70) and the delivery date; "Selecionar" asks before a
//   protocol is removed and wants a date with a protocol; "Fechar" leaves with nothing.
// - TObservacoesLote ("Observações sobre o Lote"): the lot's remarks (only shown for a removed lot).
// - TeditaFormaEnvioFaturamento ("Editar informações de envio"): the operator's delivery
//   instructions and portal access, shown, then edited after "Alterar" and written by "Salvar".
#include "LoteEntrega.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace frmNumeroProtocoloEDataEntrega {
// "TRUE" when the dialog was confirmed with "Selecionar", "FALSE" when left with "Fechar".
inline QString ProtocoloNumNN;
// The delivery date chosen; null when none was given or the dialog was left.
inline QDate DataInf;
} // namespace frmNumeroProtocoloEDataEntrega

namespace frmObservacoesLote {
// The remarks passed into and out of TObservacoesLote.
inline QString LoteObservaNN;
} // namespace frmObservacoesLote

class TNumeroProtocoloEDataEntrega : public QDialog
{
    Q_OBJECT

public:
    TNumeroProtocoloEDataEntrega(const QString &protocolo, const QDate &entregue, QWidget *parent = nullptr);

    QLineEdit *edProtocolo;   // "Informe o número do protocolo:"
    QLineEdit *edDataEntrega; // "Informe a data de entrega:"
    QPushButton *btnSelecionar;
    QPushButton *btnFechar;

    void btnSelecionarClick();
    void btnFecharClick();

    // The protocol as typed.
    QString protocolo() const;

protected:
    void reject() override;
};

class TObservacoesLote : public QDialog
{
    Q_OBJECT

public:
    // somenteLeitura: the remarks are only shown.
    explicit TObservacoesLote(bool somenteLeitura, QWidget *parent = nullptr);

    QPlainTextEdit *MemObservacoes;
    QPushButton *btnOK;

    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    bool m_mostrado = false;
};

class TeditaFormaEnvioFaturamento : public QDialog
{
    Q_OBJECT

public:
    using Salvar = std::function<bool(const LoteEntrega::DadosEnvio &)>;
    // dados: the operator's values; salvar writes them (false when the operator is gone).
    TeditaFormaEnvioFaturamento(const LoteEntrega::DadosEnvio &dados, Salvar salvar, QWidget *parent = nullptr);

    QPlainTextEdit *MemInstrucoes; // "Instruções de envio": Op_DescreveEntrega
    QLineEdit *edSiteAtendimento;  // "Como enviar (Aparece para todos os funcionários)"
    QLineEdit *edUsuarioAtendimento;
    QLineEdit *edSenhaAtendimento;
    QLineEdit *edSiteFaturamento; // "Como enviar (Apenas o faturamento tem acesso)"
    QLineEdit *edUsuario;
    QLineEdit *edSenha;
    QPushButton *btnAlterar;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnFechar;

    // Edit mode (true) or view mode (false).
    void HabilitaDesabilita(bool editando);
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();

    // The values shown.
    LoteEntrega::DadosEnvio dados() const;

protected:
    void reject() override;

private:
    void mostra(const LoteEntrega::DadosEnvio &dados);

    LoteEntrega::DadosEnvio m_dados;
    Salvar m_salvar;
};
