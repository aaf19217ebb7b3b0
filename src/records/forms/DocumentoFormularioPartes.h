#pragma once
// What the appointment's document form (TModelo) and the anamnesis editor share: the model
// bar, the read-only patient strip, loading a model with its placeholders filled and saving
// a text as a new model.
//
//   bar = new TModelBar(DmClinica->dsModeloSalvo, this);   // "Modelos:", lkpModelos, buttons
//   bar->abrir(medId, Session.cliId(), tipo);               // that doctor's and the clinic's models
//   strip = new TPatientStrip(TPatientStrip::Idade::Anos, this);
//   strip->mostrar(fontes.paciente, Clock::today());
//   QString rtf;
//   if (DocumentModels::carregar(*bar, fontes, rtf)) ds->setValue("Evol_Texto", rtf);
//   DocumentModels::salvarComoModelo(*bar, editor->document(), editorRtf, medId, tipo);
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "DocumentoRegras.h"
#include "DocumentoVariaveis.h"
#include "ReportLayouts.h"

class Dataset;
class QComboBox;
class QDate;
class QLineEdit;
class QPushButton;
class QTextDocument;

// The bar above the editor: "Modelos:", the model list lkpModelos (the titles of the model
// dataset, none chosen at first) and the buttons "Carregar Modelo" (btnCarregaModelo),
// "Criar Modelo" (btnCadastra), "Salvar" (btnSalva), "Imprimir" (btnImprime) and "Fechar"
// (btnFechar). Choosing a title positions the model dataset on it.
class TModelBar : public QWidget
{
    Q_OBJECT
public:
    TModelBar(Dataset *modelos, QWidget *parent = nullptr);

    // Closes the model dataset, sets its parameters and opens it; the list shows its titles.
    void abrir(const QVariant &medId, qint64 cliId, const QString &tipo);
    // Opens it again with the same parameters (after the model registry closed).
    void reabrir();
    // Shows the dataset's titles again, keeping the chosen model when it is still there.
    void preencher();
    // True when the list shows a title; the dataset is then on that model.
    bool escolhido() const;
    QString textoEscolhido() const; // Mod_Texto of the chosen model

    Dataset *modelos() const { return m_modelos; }
    QComboBox *lkpModelos = nullptr;
    QPushButton *btnCarregaModelo = nullptr;
    QPushButton *btnCadastra = nullptr;
    QPushButton *btnSalva = nullptr;
    QPushButton *btnImprime = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void escolher(int index);
    Dataset *m_modelos;
    QVariant m_medId;
    qint64 m_cliId = 0;
    QString m_tipo;
};

// The read-only patient strip: "Prontuario", "Paciente", "Data de Nascimento", "Idade", "Sexo",
// "Telefone 1", "Telefone 2".
class TPatientStrip : public QWidget
{
    Q_OBJECT
public:
    // The age in whole years ("34A"), or in years and months ("34A5M").
    enum class Idade { Anos, AnosMeses };
    explicit TPatientStrip(Idade idade = Idade::Anos, QWidget *parent = nullptr);

    // Shows the patient (an empty map: everything empty). "Sexo": "Masculino", "Feminino",
    // "Não Informado" for an empty value (another letter leaves the box as it was); "Idade":
    // the age on `hoje`, "N/D" without a birth date.
    void mostrar(const QVariantMap &paciente, const QDate &hoje);

    QLineEdit *edtProntuario = nullptr;
    QLineEdit *edtPaciente = nullptr;
    QLineEdit *edtNascimento = nullptr;
    QLineEdit *edtIdade = nullptr;
    QLineEdit *edtSexo = nullptr;
    QLineEdit *edtFone1 = nullptr;
    QLineEdit *edtFone2 = nullptr;

private:
    Idade m_idade;
};

namespace DocumentModels {

// "Carregar Modelo": with no title chosen shows "Selecione um modelo.", focuses the list and
// returns false; otherwise gives the chosen model's text (RTF) with its placeholders filled.
bool carregar(TModelBar &bar, const DocumentoVariaveis::Fontes &fontes, QString &rtf);

// "Salvar como Modelo": nothing when the text is blank; asks the title ("Modelo", "Informe
// um título para este modelo."); a blank answer (or none) is refused with "O modelo não foi
// gravado, um título é necessário.", one longer than the column with a message naming it;
// otherwise inserts the doctor's model (Cli_ID empty) into the bar's model dataset, shows "O
// modelo foi gravado." and lists it. True when a model was stored.
bool salvarComoModelo(TModelBar &bar, const QTextDocument *texto, const QString &rtf, const QVariant &medId,
                      const QString &tipo);

// The session clinic's heading for the prints: trade name, header text and logo of dsEmpresa.
ReportLayouts::ClinicHeading cabecalhoClinica();

// The largest model title.
inline constexpr int TamanhoTitulo = DocumentoRegras::kTamanhoTitulo;

} // namespace DocumentModels
