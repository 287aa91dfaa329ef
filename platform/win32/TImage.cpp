// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include <algorithm>

#include "platform/EFormError.h"
#include "platform/pictures/bitmap.h"
#include "platform/win32/graphics.h"
#include "platform/win32/native.h"

namespace {

// Draws the picture from the box's top-left corner at its own size, on the form's background
// around it.
void Paint(const ImageNative& image) {
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(image.window, &paint);
    RECT client;
    GetClientRect(image.window, &client);
    FillRect(context, &client, win32_graphics::BrushOf(image.form->color));
    if (image.bitmap != nullptr) {
        BITMAP size;
        GetObjectW(image.bitmap, sizeof size, &size);
        const HDC memory = CreateCompatibleDC(context);
        const HGDIOBJ previous = SelectObject(memory, image.bitmap);
        BitBlt(context, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(image.window, &paint);
}

// The box draws its picture itself: a static control would size itself to the picture and, on
// wine, leave the rest of the box white. A left-button click pressed and released within the box
// clicks it; the static control itself only tells of the press.
LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    auto* image = reinterpret_cast<ImageNative*>(data);
    return Guarded(0, [&]() -> LRESULT {
        switch (message) {
            case WM_ERASEBKGND:
                return 1;
            case WM_PAINT:
                Paint(*image);
                return 0;
            case WM_LBUTTONDOWN:
                image->pressed = true;
                SetCapture(window);
                return 0;
            case WM_LBUTTONUP:
                if (image->pressed) {
                    image->pressed = false;
                    ReleaseCapture();
                    RECT client;
                    GetClientRect(window, &client);
                    const POINT at{static_cast<short>(LOWORD(lParam)),
                                   static_cast<short>(HIWORD(lParam))};
                    if (PtInRect(&client, at)) {
                        TControl::Fire(image->owner.OnClick);
                    }
                }
                return 0;
            case WM_CAPTURECHANGED:
                image->pressed = false;
                break;
            case WM_NCDESTROY:
                RemoveWindowSubclass(window, ImageProcedure, 0);
                break;
            default:
                break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

}  // namespace

// SS_BITMAP, so that screen readers see a graphic; SS_NOTIFY, so that the box gets the pointer
// rather than the form behind it.
ImageNative::ImageNative(FormNative* on, TImage& image)
    : Native(image, on, L"STATIC", SS_BITMAP | SS_NOTIFY, 0), owner(image) {
    SetWindowSubclass(window, ImageProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

ImageNative::~ImageNative() {
    RemoveWindowSubclass(window, ImageProcedure, 0);
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
}

void ImageNative::Rescale() {
    Native::Rescale();
    owner.Loaded();
}

TImage::TImage(TForm& owner) : TControl(std::make_unique<ImageNative>(NativeOf(&owner), *this)) {}

// The picture's name is ASCII; its stream is an RCDATA resource, read in place.
std::optional<std::string_view> TImage::Resource(std::string&) const {
    const std::u16string wide(picture_.begin(), picture_.end());
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, Wide(wide), RT_RCDATA);
    if (found == nullptr) {
        return std::nullopt;
    }
    const HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}

Size TImage::BoxSize() const {
    const Size& box = Bounds().size;
    return {NativeOf(this)->Scaled(box.width), NativeOf(this)->Scaled(box.height)};
}

void TImage::ShowBitmap(const Bitmap& shown) {
    HBITMAP made = nullptr;
    if (!shown.GetSize().Empty()) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = shown.width;
        format.bmiHeader.biHeight = -shown.height;  // top row first, as the bitmap's
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        made = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (made == nullptr) {
            throw EFormError("no memory to show it");
        }
        // 0xFFRRGGBB is the section's blue, green, red order.
        std::copy(shown.pixels.begin(), shown.pixels.end(), static_cast<std::uint32_t*>(bits));
    }
    ImageNative& image = *NativeOf(this);
    if (image.bitmap != nullptr) {
        DeleteObject(image.bitmap);
    }
    image.bitmap = made;
    InvalidateRect(image.window, nullptr, TRUE);
}
