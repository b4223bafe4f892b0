// Reads 8-bit PNG pictures (grey, RGB, RGBA; every row filter): enough for screenshots.
import zlib from 'node:zlib';

const channelsOf = {0: 1, 2: 3, 4: 2, 6: 4};

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// {width, height, channels, pixels} with the rows unfiltered, `channels` bytes a pixel.
export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) {
    throw new Error('not a PNG');
  }
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      channels = channelsOf[body[9]];
      if (depth !== 8 || !channels || body[12] !== 0) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${body[9]}, interlaced)`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[out + x - channels] : 0;
      const up = y > 0 ? pixels[out - stride + x] : 0;
      const corner = y > 0 && x >= channels ? pixels[out - stride + x - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      pixels[out + x] = (row[x] + predicted) & 0xff;
    }
  }
  return {width, height, channels, pixels};
}

// The mean [r, g, b] of the square of `radius` pixels round (cx, cy).
export function meanColour(picture, cx, cy, radius) {
  const {width, height, channels, pixels} = picture;
  const sum = [0, 0, 0];
  let count = 0;
  for (let y = Math.max(0, Math.round(cy - radius)); y <= Math.min(height - 1, cy + radius); ++y) {
    for (let x = Math.max(0, Math.round(cx - radius)); x <= Math.min(width - 1, cx + radius); ++x) {
      const at = (y * width + x) * channels;
      for (let c = 0; c < 3; ++c) {
        sum[c] += pixels[at + (channels < 3 ? 0 : c)];
      }
      ++count;
    }
  }
  return sum.map((s) => s / Math.max(count, 1));
}
