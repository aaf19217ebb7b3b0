#pragma once
// "Guia de Honorario Individual": the modal editor of a 3.x individual fee guide (guia_honorario
// with its lines). The older lots and the guide search open an existing guide through
// Aberturas::kHonorario3x with its key; the guide search opens a new one through
// Aberturas::kHonorario3xNova. The editor works on a set of its own (GuiaAntigaConjunto: the
// guide row, its lines, patient and operator); the data module's shared datasets are neither
// loaded nor edited for it.
//
// The header lives in the boxes until a save writes it (HonorarioGravacao): a refused save, a
// "Fechar" after it, "Cancelar" and the close box leave the stored row as it was. Lines are added
// and removed through the line dialog and the locked write, which store the lines, their
// numbers and the total together; the form shows the stored total after each change.
#include "AberturasHonorario.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class DatasetGrid;
class GuiaAntigaConjunto;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TGrupoOpcoes;
class TGuiaHonorarioIndividual;

namespace frmGuiaHonorarioIndividual {
inline QPointer<TGuiaHonorarioIndividual> GuiaHonorarioIndividual;
} // namespace frmGuiaHonorarioIndividual

class TGuiaHonorarioIndividual : public QDialog
{
public:
    TGuiaHonorarioIndividual(const Aberturas::GuiaHonorario3x &abertura, QWidget *parent = nullptr);
    TGuiaHonorarioIndividual(const Aberturas::GuiaHonorario3xNova &abertura, QWidget *parent = nullptr);
    ~TGuiaHonorarioIndividual() override;

    QLineEdit *editRegANS, *editNumGuia, *editNumGuiaSol, *editSenha, *editNumGuiaATribuido, *editCat, *editPacNome;
    QLineEdit *editExecutadoCNPJ, *editExecutado, *editExecutadoCnes;
    QLineEdit *editExecutanteCNPJ, *editExecutante, *editExecutanteCNES;
    QDateEdit *editDataInicioFat, *editDataFimfat, *editDataEmissao;
    QPlainTextEdit *MemObserv;
    QLabel *DBText33; // Hon_TotalGuia
    QLabel *lbCodigo, *lbLote, *lbOperadora, *dbImageLogo;
    TGrupoOpcoes *rgRecemNato, *rgAtendimento, *rbStatusGuiaHon;
    QTableView *DBGridProcedimentos, *DBGridProfissionais;
    QAction *actIncluir, *actExcluir;
    QPushButton *Button1;       // "Salvar"
    QPushButton *Button2;       // "Cancelar"
    QPushButton *btnConImprime; // "Imprimir"
    QPushButton *Button3;       // "Fechar"
    QPushButton *btnPaciente, *btnLocaliza;

    qint64 chave() const { return m_chave; }
    // The editor's own working set (its grids show `linhas`).
    const GuiaAntigaConjunto &conjunto() const { return *m_conjunto; }

    // The actions, as the buttons and the line menu run them.
    bool salva(); // the save with its checks; false when refused
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void IncluirProcedimento();
    void ExcluirProcedimento();
    void btnConImprimeClick();
    void btnPacienteClick();
    void btnLocalizaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TGuiaHonorarioIndividual(qint64 chave, const QVariantMap &nova, QWidget *parent);
    void buildLayout();
    void connectHandlers();
    void carrega();                      // the stored guide (or the new row's defaults) into the boxes
    void mostra(const QVariantMap &guia); // the boxes from values
    QVariantMap coleta() const;           // the header's columns from the boxes
    void mostraTotal();
    void bloqueia(bool travada);

    qint64 m_chave = 0;
    std::unique_ptr<GuiaAntigaConjunto> m_conjunto; // the guide's own working set
    QVariantMap m_guia; // as stored (or the new row's defaults)
    bool m_mostrada = false;
};
