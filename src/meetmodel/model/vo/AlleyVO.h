#pragma once

#include "meetmodel/model/vo/AlleyTypeVO.h"

namespace tarvello {

/// One lane of an alley type. It shares the type's uid and is told from its fellows by its position.
class AlleyVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Alley"_L1;
    using TO = AlleyTO;

    static Ref<AlleyVO> create(const Ref<AlleyTypeVO>& owner, int position);
    static SortChoices sortFieldList();

    Ref<AlleyTypeVO> owner() const { return ownerAs<AlleyTypeVO>(); }
    void setOwner(const Ref<AlleyTypeVO>& owner) { moveTo(owner, &AlleyTypeVO::addAlley, &AlleyTypeVO::removeAlley); }

    int position() const { return m_position; }
    void setPosition(int position);

    /// The lane's label. Like the image, it is left alone by an unset value.
    QString code() const { return m_code; }
    void setCode(const OptionalText& code);
    QString image() const { return m_image; }
    void setImage(const OptionalText& image);

    QString source() const override { return {}; }
    QString description() const override { return m_code; }
    QString filterString() const override { return ' ' + m_code.toUpper(); }

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

private:
    using OwnedVO::OwnedVO;
    void unlink() override { leave(&AlleyTypeVO::removeAlley); }

    int m_position = 0;
    QString m_code;
    QString m_image;
};

} // namespace tarvello
