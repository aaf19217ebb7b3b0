#pragma once
// "Selecione o modelo a ser carregado": the picker of a saved SP/SADT guide model of one operator
// and clinic. The caller opens it with the operator and the clinic, shows it modally and, when
// PModeloCarrega() is true afterwards, reads the chosen model's exams from dsGuiasatdPro (with their procedures'
// current price-table columns) and ckbMedicoNao before deleting it. "Remover este modelo"
// removes a model with its exams in one transaction.
#include <QComboBox>
#include <QDialog>
#include <QtGlobal>

class Dataset;
class QCheckBox;
class QPushButton;

namespace frmModeloSelecionarNP {
struct Abertura
{
    qint64 POpIDM = 0;  // the guide's operator
    qint64 PCliIDM = 0; // the guide's clinic
};
} // namespace frmModeloSelecionarNP

// A drop-down whose Delete key clears the choice.
class TLookupModelo : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TModeloSelecionarNP : public QDialog
{
public:
    explicit TModeloSelecionarNP(const frmModeloSelecionarNP::Abertura &abertura, QWidget *parent = nullptr);

    TLookupModelo *lkpModelo = nullptr;
    QCheckBox *ckbMedicoNao = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnRemover = nullptr;
    Dataset *dsGuiaSPModelo = nullptr; // the operator's models
    Dataset *dsGuiasatdPro = nullptr;  // the chosen model's exams

    // The chosen model's id_guia, 0 when none.
    qint64 modeloEscolhido() const;
    // True after "Selecionar"; "Fechar" and the window's button leave it false.
    bool PModeloCarrega() const { return m_carrega; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carregaModelos();
    void selecionar();
    void remover();

    frmModeloSelecionarNP::Abertura m_abertura;
    bool m_carrega = false;
};
