#pragma once
// The text print job as a host and a library share it across the library boundary: the host owns
// the job (it opens, previews and closes it) and hands it to a library's printer, which places
// texts, starts pages and changes the page set-up. A pure interface outside the copies' inline
// namespaces, so that the host's object and the library's calls meet in one vtable.
//
// A call whose line is below 1 or at 1000 or above, or whose column is below 1, beyond the job's
// columns or at 1000 or above, prints nothing; the job reports it to its error event and goes on.
#include <QColor>
#include <QString>

namespace hostapi {

// Lines an inch.
enum class LinhasPorPolegada { Seis, Oito };
// The job's default letter size (characters an inch).
enum class TamanhoFonte { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

class RDprint {
public:
    // Letter styles of a call, as a set: bit n of negrito, italico, sublinhado, expandido, normal,
    // comp12, comp17, comp20, comp15. A set without a size takes the job's default size.
    using TiposFonte = unsigned;

    virtual void ImpF(int line, int column, const QString& text, TiposFonte styles, const QColor& color) = 0;
    // With the job's default style set.
    virtual void Imp(int line, int column, const QString& text, const QColor& color) = 0;
    virtual void Novapagina() = 0;

    virtual int GetTamanhoQteLinhas() const = 0;
    virtual void SetTamanhoQteLinhas(int lines) = 0;
    virtual int GetTamanhoQteColunas() const = 0;
    virtual void SetTamanhoQteColunas(int columns) = 0;
    virtual LinhasPorPolegada GetTamanhoQteLPP() const = 0;
    virtual void SetTamanhoQteLPP(LinhasPorPolegada lpp) = 0;
    virtual TamanhoFonte GetFonteTamanhoPadrao() const = 0;
    virtual void SetFonteTamanhoPadrao(TamanhoFonte size) = 0;

protected:
    ~RDprint() = default;
};

} // namespace hostapi
